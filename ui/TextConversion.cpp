/*
 * Turns a list of lines into one text and back.
 */
#include "TextConversion.h"

#include <QStringList>

QString LinesToText(const std::vector<std::string>& Lines) {
    QStringList result;
    for (const std::string& line : Lines)
        result.append(ToQString(line));
    return result.join(QLatin1Char('\n'));
}

std::vector<std::string> TextToLines(const QString& Text) {
    std::vector<std::string> result;
    // Splitting an empty text would give one empty line, not none.
    if (Text.isEmpty())
        return result;
    for (const QString& line : Text.split(QLatin1Char('\n')))
        result.push_back(ToStdString(line));
    return result;
}
