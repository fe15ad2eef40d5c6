/*
 * Picks one language's lines out of a model's comments in a single pass, copying from the matching
 * tag to the next section.
 */
#include "CommentSections.h"

#include <QLocale>

namespace {
bool StartsSection(const QString& Line) {
    return Line.startsWith(u'[');
}

// The lines from Start up to, not including, the next line that starts a section.
QStringList LinesUpToNextSection(const QStringList& Comments, qsizetype Start) {
    QStringList lines;
    for (qsizetype index = Start; index < Comments.size() && !StartsSection(Comments.at(index));
         ++index)
        lines.append(Comments.at(index));
    return lines;
}
} // namespace

QStringList CommentLinesForLanguage(const QStringList& Comments, const QString& LanguageFile) {
    const QLocale locale;
    const QString tag = locale.toLower(u'[' + LanguageFile + u']');
    for (qsizetype index = 0; index < Comments.size(); ++index) {
        // Both sides are lower-cased by the same locale. The first matching tag wins; one directly
        // followed by another section gives an empty list.
        if (locale.toLower(Comments.at(index)) == tag)
            return LinesUpToNextSection(Comments, index + 1);
    }
    return LinesUpToNextSection(Comments, 0);
}
