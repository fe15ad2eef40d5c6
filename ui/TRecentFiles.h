#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

// File > Open Recent: the last ten files opened or saved, the latest first,
// kept in the user's settings between runs. A file that is chosen but gone
// opens with the usual error.
class TRecentFiles {
public:
    static constexpr int MaxFiles = 10;

    TRecentFiles(QMenu& Menu, std::function<void(const QString& FileName)> Open);

    void Add(const QString& FileName);
    QStringList Files() const;

private:
    void FillMenu();

    QMenu& FMenu;
    std::function<void(const QString&)> FOpen;
};
