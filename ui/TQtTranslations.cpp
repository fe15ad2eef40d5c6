#include "TQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

void TQtTranslations::Apply(const QString& Language,
                            std::function<QString(const QString&)> KeyName) {
    if (FKeyNamesInstalled)
        QCoreApplication::removeTranslator(&FKeyNames);
    if (FInstalled)
        QCoreApplication::removeTranslator(&FTranslator);
    FInstalled = !Language.isEmpty() &&
                 FTranslator.load(QStringLiteral("qtbase_") + Language,
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                 QCoreApplication::installTranslator(&FTranslator);
    // Installed last, so it is asked first.
    FKeyNames.KeyName = std::move(KeyName);
    FKeyNamesInstalled = FKeyNames.KeyName && QCoreApplication::installTranslator(&FKeyNames);
}

QString TQtTranslations::TKeyNames::translate(const char* Context, const char* SourceText,
                                              const char*, int) const {
    if (!KeyName || !Context || !SourceText || std::strcmp(Context, "QShortcut") != 0)
        return {};
    return KeyName(QString::fromUtf8(SourceText));
}
