#pragma once

#include <QString>

#include <string>
#include <vector>

// The core keeps text as UTF-8 std::string; the window shows QString. Every
// crossing of that edge goes through these helpers.

inline QString ToQString(const std::string& Text) {
    return QString::fromStdString(Text);
}

inline std::string ToStdString(const QString& Text) {
    return Text.toStdString();
}

// Lines are joined with line feeds, the way a multi-line editor holds them.
QString LinesToText(const std::vector<std::string>& Lines);
std::vector<std::string> TextToLines(const QString& Text);
