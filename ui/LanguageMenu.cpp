#include "LanguageMenu.h"

QStringList LanguageFileNames(const QDir& Folder) {
    return Folder.entryList({QStringLiteral("*.lng")},
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDir::Unsorted);
}

QString LanguageCaption(const QString& FileName) {
    const qsizetype Dot = FileName.lastIndexOf(u'.');
    if (Dot < 0)
        return FileName;
    QString Caption = FileName;
    return Caption.remove(Caption.indexOf(FileName.mid(Dot)), FileName.size() - Dot);
}
