/*
 * Chooses the help page for a language and shows it in the desktop's viewer or in the program's
 * own. OpenHelp asks DesktopHasHtmlViewer each time, so a change of the desktop's settings takes
 * effect at the next call.
 */
#include "HelpFile.h"

#include "DataFolders.h"
#include "DesktopTool.h"
#include "THelpViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>

namespace {
// xdg-mime is a shell script that answers at once.
constexpr int XdgMimeTimeoutMilliseconds = 3000;

bool XdgMimeNamesHtmlViewer() {
    const std::optional<QByteArray> viewer = DesktopToolOutput(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")},
        XdgMimeTimeoutMilliseconds);
    // A tool that succeeds but prints only blanks has named no viewer.
    return viewer && !viewer->trimmed().isEmpty();
}
} // namespace

// Compares the bare file name, without a folder: "Deutsch.LNG" gives TesserineDe.html, an empty
// name Tesserine.html.
QString HelpFileName(const QString& LanguageFile) {
    const QString language = LanguageFile.toLower();
    if (language == QLatin1String("russian.lng"))
        return QStringLiteral("TesserineRu.html");
    if (language == QLatin1String("deutsch.lng"))
        return QStringLiteral("TesserineDe.html");
    return QStringLiteral("Tesserine.html");
}

// The cheap tests come first; xdg-mime is started only when they find nothing, as it can hold up
// the caller until its timeout.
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
