#pragma once

#include <QString>

class THelpViewer;

// The help page for the language file applied last: "TesserineRu.html" after
// "Russian.lng" (any letter case), "Tesserine.html" after any other file or
// none.
QString HelpFileName(const QString& LanguageFile);

// Whether the desktop names a program for HTML pages: $BROWSER,
// x-www-browser or www-browser on the path, or a default for text/html as
// xdg-mime reports it. Without one, handing a page to the desktop starts
// nothing and says nothing.
bool DesktopHasHtmlViewer();

// Opens the help page of the current directory (or, when it has none, of the
// installed data folder) in the desktop's default viewer, or in Fallback
// when the desktop has none. With the desktop's viewer, a missing page is the
// viewer's business; with Fallback it raises std::runtime_error "Cannot open
// file "%s". No such file or directory" instead.
void OpenHelp(const QString& LanguageFile, THelpViewer& Fallback);
