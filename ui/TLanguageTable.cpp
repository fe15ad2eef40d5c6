#include "TLanguageTable.h"

#include <QLocale>

namespace {
QString FoldCase(const QString& Text) {
    return QLocale().toLower(Text);
}
} // namespace

TLanguageTable::TLanguageTable(const QStringList& Lines) {
    FLines.reserve(Lines.size());
    for (const QString& Line : Lines) {
        const qsizetype Separator = Line.indexOf(u'=');
        if (Separator < 0) {
            FLines.push_back({std::nullopt, QString(), QString()});
            continue;
        }
        const QString Key = Line.left(Separator);
        FLines.push_back({Key, FoldCase(Key), Line.mid(Separator + 1)});
    }
}

std::optional<QString> TLanguageTable::ValueOf(const QString& Key) const {
    const QString Folded = FoldCase(Key);
    for (const TLine& Line : FLines) {
        if (Line.Key && Line.FoldedKey == Folded)
            return Line.Value;
    }
    return std::nullopt;
}

QString TLanguageTable::Translate(const QString& Text) const {
    const std::optional<QString> Value = ValueOf(Text);
    return Value && !Value->isEmpty() ? *Value : Text;
}

QStringList TLanguageTable::ReverseLines() const {
    QStringList Reverse;
    Reverse.reserve(qsizetype(FLines.size()));
    for (const TLine& Line : FLines) {
        const QString Key = Line.Key.value_or(QString());
        Reverse.append(ValueOf(Key).value_or(QString()) + u'=' + Key);
    }
    return Reverse;
}
