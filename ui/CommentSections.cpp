#include "CommentSections.h"

#include <QLocale>

namespace {
bool StartsSection(const QString& Line) {
    return Line.startsWith(u'[');
}

// The lines from Start up to, not including, the next line that starts a section.
QStringList LinesUpToNextSection(const QStringList& Comments, qsizetype Start) {
    QStringList Lines;
    for (qsizetype Index = Start; Index < Comments.size() && !StartsSection(Comments.at(Index));
         ++Index)
        Lines.append(Comments.at(Index));
    return Lines;
}
} // namespace

QStringList CommentLinesForLanguage(const QStringList& Comments, const QString& LanguageFile) {
    const QLocale Locale;
    const QString Tag = Locale.toLower(u'[' + LanguageFile + u']');
    for (qsizetype Index = 0; Index < Comments.size(); ++Index) {
        if (Locale.toLower(Comments.at(Index)) == Tag)
            return LinesUpToNextSection(Comments, Index + 1);
    }
    return LinesUpToNextSection(Comments, 0);
}
