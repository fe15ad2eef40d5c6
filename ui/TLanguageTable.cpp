#include "TLanguageTable.h"

#include <QLocale>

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

QStringList TLanguageTable::ReverseLines() const {
    QStringList reverse;
    reverse.reserve(qsizetype(FLines.size()));
    for (const TLine& line : FLines) {
        const QString key = line.Key.value_or(QString());
        reverse.append(ValueOf(key).value_or(QString()) + u'=' + key);
    }
    return reverse;
}
