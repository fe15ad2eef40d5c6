#pragma once

#include <QString>
#include <QTranslator>

// Qt's own texts (file dialogs, message box buttons) in the interface
// language, from the translations that Qt installs. English, or a language
// Qt has no translation for, leaves Qt's built-in English.
class TQtTranslations {
public:
    // Language is a code such as "de"; empty for English.
    void Apply(const QString& Language);

private:
    QTranslator FTranslator;
    bool FInstalled = false;
};
