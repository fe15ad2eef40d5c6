#include "TRecentFiles.h"

#include "UserSettings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {
const QString SettingsKey = QStringLiteral("RecentFiles");
} // namespace

TRecentFiles::TRecentFiles(QMenu& Menu, std::function<void(const QString&)> Open)
    : FMenu(Menu), FOpen(std::move(Open)) {
    FillMenu();
}

void TRecentFiles::Add(const QString& FileName) {
    const QString path = QFileInfo(FileName).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(path);
    files.prepend(path);
    UserSettings().setValue(SettingsKey, files.mid(0, MaxFiles));
    FillMenu();
}

QStringList TRecentFiles::Files() const {
    return UserSettings().value(SettingsKey).toStringList().mid(0, MaxFiles);
}

// The items are file names, never translated nor read as mnemonics.
void TRecentFiles::FillMenu() {
    FMenu.clear();
    const QStringList files = Files();
    for (qsizetype index = 0; index < files.size(); ++index) {
        QString text = files[index];
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = FMenu.addAction(QStringLiteral("&%1 %2").arg((index + 1) % 10).arg(text));
        item->setData(files[index]);
        QObject::connect(item, &QAction::triggered, &FMenu,
                         [this, file = files[index]] { FOpen(file); });
    }
    FMenu.setEnabled(!files.isEmpty());
}
