#include "LanguageMenu.h"

QStringList LanguageFileNames(const QDir& Folder) {
    return Folder.entryList({QStringLiteral("*.lng")},
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Unsorted);
}

QString LanguageCaption(const QString& FileName) {
    const qsizetype dot = FileName.lastIndexOf(u'.');
    if (dot < 0)
        return FileName;
    QString caption = FileName;
    return caption.remove(caption.indexOf(FileName.mid(dot)), FileName.size() - dot);
}
