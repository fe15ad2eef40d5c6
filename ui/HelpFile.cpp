#include "HelpFile.h"

#include "DataFolders.h"
#include "THelpViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

namespace {
// xdg-mime is a shell script that answers at once; the bound only keeps a
// broken desktop set-up from holding up the help command.
constexpr int XdgMimeTimeoutMilliseconds = 3000;

bool XdgMimeNamesHtmlViewer() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(XdgMimeTimeoutMilliseconds)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}
} // namespace

QString HelpFileName(const QString& LanguageFile) {
    const QString language = LanguageFile.toLower();
    if (language == QLatin1String("russian.lng"))
        return QStringLiteral("TesserineRu.html");
    if (language == QLatin1String("deutsch.lng"))
        return QStringLiteral("TesserineDe.html");
    return QStringLiteral("Tesserine.html");
}

bool DesktopHasHtmlViewer() {
    if (!qEnvironmentVariableIsEmpty("BROWSER"))
        return true;
    for (const char* browser : {"x-www-browser", "www-browser"})
        if (!QStandardPaths::findExecutable(QString::fromLatin1(browser)).isEmpty())
            return true;
    return XdgMimeNamesHtmlViewer();
}

void OpenHelp(const QString& LanguageFile, THelpViewer& Fallback) {
    const QString path = DataFilePath(QDir::current(), HelpFileName(LanguageFile));
    if (DesktopHasHtmlViewer()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    if (!QFileInfo(path).isFile())
        throw std::runtime_error(
            QStringLiteral("Cannot open file \"%1\". No such file or directory")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()))
                .toStdString());
    Fallback.ShowPage(path);
}
