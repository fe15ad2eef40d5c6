#pragma once

#include <QString>

// The language file that suits the user's language, as the environment gives
// it (LC_ALL, else LC_MESSAGES, else LANG): "Russian.lng" for a Russian and
// "Deutsch.lng" for a German user, empty for any other language.
QString AutomaticLanguageFile();

// The language code of a language file, the other way round: "ru" for
// "Russian.lng", "de" for "Deutsch.lng" (any letter case), empty for others.
QString LanguageCodeOfFile(const QString& FileName);
