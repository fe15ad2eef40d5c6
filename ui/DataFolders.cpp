/*
 * Looks for data in the usual folder first and in the installed one second, testing the disk
 * afresh on each call.
 */
#include "DataFolders.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Files and folders both count, since the filters may name either.
bool Holds(const QDir& Folder, const QStringList& NameFilters) {
    return !Folder.entryList(NameFilters, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

QDir InstalledDataFolder() {
    return QDir(QDir(QCoreApplication::applicationDirPath())
                    .absoluteFilePath(QStringLiteral("../share/tesserine")));
}

QString DataFilePath(const QDir& Folder, const QString& FileName) {
    const QString usual = Folder.absoluteFilePath(FileName);
    if (QFileInfo::exists(usual))
        return usual;
    const QString installed = InstalledDataFolder().absoluteFilePath(FileName);
    // With no file in either place the usual path is returned, so a caller's error message names
    // that one.
    return QFileInfo::exists(installed) ? installed : usual;
}

QDir DataFolderHolding(const QStringList& NameFilters) {
    const QDir current = QDir::current();
    if (Holds(current, NameFilters))
        return current;
    const QDir installed = InstalledDataFolder();
    return Holds(installed, NameFilters) ? installed : current;
}
