#pragma once

#include <QString>

// The help page for the language file applied last: "TesserineRu.html" after
// "Russian.lng" (any letter case), "Tesserine.html" after any other file or
// none.
QString HelpFileName(const QString& LanguageFile);

// Opens the help page of the current directory (or, when it has none, of the
// installed data folder) in the desktop's default viewer. A missing page or viewer is the viewer's
// business, not reported.
void OpenHelp(const QString& LanguageFile);
