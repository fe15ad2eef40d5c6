#include "TQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

void TQtTranslations::Apply(const QString& Language) {
    if (FInstalled)
        QCoreApplication::removeTranslator(&FTranslator);
    FInstalled = !Language.isEmpty() &&
                 FTranslator.load(QStringLiteral("qtbase_") + Language,
                                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                 QCoreApplication::installTranslator(&FTranslator);
}
