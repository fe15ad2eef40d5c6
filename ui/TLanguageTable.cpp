/*
 * Holds key and value lines in their given order and finds texts by a linear search over
 * case-folded keys. A message goes line by line through TranslateLine, which tries an exact key
 * first and then TranslatedByPlaces; the two call each other for the texts found in places, with
 * Depth counting down to end the recursion.
 */
#include "TLanguageTable.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
QString FoldCase(const QString& Text) {
    return QLocale().toLower(Text);
}
} // namespace

TLanguageTable::TLanguageTable(const QStringList& Lines) {
    FLines.reserve(Lines.size());
    for (const QString& line : Lines) {
        const qsizetype separator = line.indexOf(u'=');
        if (separator < 0) {
            // The line is kept, so that ReverseLines still gives one line for it.
            FLines.push_back({std::nullopt, QString(), QString()});
            continue;
        }
        const QString key = line.left(separator);
        FLines.push_back({key, FoldCase(key), line.mid(separator + 1)});
    }
}

std::optional<QString> TLanguageTable::ValueOf(const QString& Key) const {
    const QString folded = FoldCase(Key);
    for (const TLine& line : FLines) {
        if (line.Key && line.FoldedKey == folded)
            return line.Value;
    }
    return std::nullopt;
}

QString TLanguageTable::Translate(const QString& Text) const {
    const std::optional<QString> value = ValueOf(Text);
    return value && !value->isEmpty() ? *value : Text;
}

QString TLanguageTable::TranslateMessage(const QString& Text) const {
    QStringList lines = Text.split(u'\n');
    for (QString& line : lines)
        line = TranslateLine(line, 3);
    return lines.join(u'\n');
}

// A place may hold a message of its own ("Line 1: Unsupported rule ..."), to
// a depth that no real message passes.
QString TLanguageTable::TranslateLine(const QString& Line, int Depth) const {
    if (Line.isEmpty())
        return Line;
    const QString whole = Translate(Line);
    if (whole != Line || Depth == 0)
        return whole;
    return TranslatedByPlaces(Line, Depth - 1).value_or(Line);
}

// Places are "%1" to "%9"; the first key that matches the whole line counts.
std::optional<QString> TLanguageTable::TranslatedByPlaces(const QString& Line, int Depth) const {
    // This is applied to an escaped key, where a backslash stands before each percent sign.
    static const QRegularExpression escapedPlace(QStringLiteral("\\\\%([1-9])"));
    for (const TLine& line : FLines) {
        if (!line.Key || line.Value.isEmpty() || !line.Key->contains(u'%'))
            continue;
        QString pattern = QRegularExpression::escape(*line.Key);
        // The key "%1 is not a valid %2" matches "abc is not a valid number" with p1 as "abc" and
        // p2 as "number"; the anchoring makes the last lazy group run to the end of the line.
        pattern.replace(escapedPlace, QStringLiteral("(?<p\\1>.+?)"));
        const QRegularExpression keyPattern(QRegularExpression::anchoredPattern(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
        // A key that names one place twice repeats a group name, which makes the pattern invalid.
        if (!keyPattern.isValid())
            continue;
        const QRegularExpressionMatch match = keyPattern.match(Line);
        if (!match.hasMatch())
            continue;
        QString value = line.Value;
        for (int place = 1; place <= 9; ++place) {
            const QString found = match.captured(QStringLiteral("p%1").arg(place));
            if (!found.isNull())
                value.replace(QStringLiteral("%%1").arg(place), TranslateLine(found, Depth));
        }
        return value;
    }
    return std::nullopt;
}

QStringList TLanguageTable::ReverseLines() const {
    QStringList reverse;
    reverse.reserve(qsizetype(FLines.size()));
    for (const TLine& line : FLines) {
        const QString key = line.Key.value_or(QString());
        // The value is looked up, not taken from the line itself, so "a=x" followed by "a=y" gives
        // "x=a" twice.
        reverse.append(ValueOf(key).value_or(QString()) + u'=' + key);
    }
    return reverse;
}
