#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The lines of one language file, looked up by key.
//
// A line is a key, "=", and a value: the key is everything before the first
// "=", the value everything after it; blanks belong to them. A line without
// "=" has no key and is never found. Keys compare without regard to letter
// case under the user's locale, so "cell type=..." also translates
// "Cell Type"; when several lines share a key the first one counts.
class TLanguageTable {
public:
    TLanguageTable() = default;
    explicit TLanguageTable(const QStringList& Lines);

    // The value that the table gives for Text as a key, or Text itself when
    // there is no such line or its value is empty.
    QString Translate(const QString& Text) const;
    // An error message, line by line: a line the table has as a key, else a
    // line that a key with places ("%1 is not a valid %2") matches, its
    // value given the texts found in the places, each translated in turn;
    // any other line as it is.
    QString TranslateMessage(const QString& Text) const;
    // One line per line of the table, in order: the value the table gives for
    // the line's key, "=", the key. Applying these lines turns the translated
    // texts back into the keys.
    QStringList ReverseLines() const;

private:
    struct TLine {
        std::optional<QString> Key;
        QString FoldedKey;
        QString Value;
    };

    std::optional<QString> ValueOf(const QString& Key) const;
    QString TranslateLine(const QString& Line, int Depth) const;
    std::optional<QString> TranslatedByPlaces(const QString& Line, int Depth) const;

    std::vector<TLine> FLines;
};
