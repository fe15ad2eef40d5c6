#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What a desktop tool found on the path (xdg-mime, gsettings) prints when it
// ends well within TimeoutMs; nothing when it is missing, fails or hangs.
// The bound keeps a broken desktop set-up from holding up the window.
std::optional<QByteArray> DesktopToolOutput(const QString& Tool, const QStringList& Arguments,
                                            int TimeoutMs);
