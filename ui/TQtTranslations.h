#pragma once

#include <QString>
#include <QTranslator>

#include <functional>

// Qt's own texts (file dialogs, message box buttons) in the interface
// language, from the translations that Qt installs. English, or a language
// Qt has no translation for, leaves Qt's built-in English.
//
// The names of keys in the menus' shortcuts ("Backspace", "Home") come from
// the program's language file first, where it names them: Qt's own
// translations leave some of them in English.
class TQtTranslations {
public:
    // Language is a code such as "de"; empty for English. KeyName gives a
    // key's name in the language, or an empty text where the file has none.
    void Apply(const QString& Language, std::function<QString(const QString&)> KeyName);

private:
    class TKeyNames : public QTranslator {
    public:
        std::function<QString(const QString&)> KeyName;
        bool isEmpty() const override { return false; }
        QString translate(const char* Context, const char* SourceText, const char* Disambiguation,
                          int Count) const override;
    };

    QTranslator FTranslator;
    TKeyNames FKeyNames;
    bool FInstalled = false;
    bool FKeyNamesInstalled = false;
};
