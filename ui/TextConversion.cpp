#include "TextConversion.h"

#include <QStringList>

QString LinesToText(const std::vector<std::string>& Lines) {
    QStringList Result;
    for (const std::string& Line : Lines)
        Result.append(ToQString(Line));
    return Result.join(QLatin1Char('\n'));
}

std::vector<std::string> TextToLines(const QString& Text) {
    std::vector<std::string> Result;
    if (Text.isEmpty())
        return Result;
    for (const QString& Line : Text.split(QLatin1Char('\n')))
        Result.push_back(ToStdString(Line));
    return Result;
}
