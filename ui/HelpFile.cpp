#include "HelpFile.h"

#include "DataFolders.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

QString HelpFileName(const QString& LanguageFile) {
    return LanguageFile.toLower() == QLatin1String("russian.lng")
               ? QStringLiteral("TesserineRu.html")
               : QStringLiteral("Tesserine.html");
}

void OpenHelp(const QString& LanguageFile) {
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(DataFilePath(QDir::current(), HelpFileName(LanguageFile))));
}
