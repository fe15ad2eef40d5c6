#pragma once

#include <QDir>
#include <QString>

// Where the program finds its data: language files, help pages and sample
// folders. Run from the build tree or the repository root, it finds them
// beside its executable (language files) or in the current directory (help,
// language menu, samples), as always. An installed program keeps them in
// "<bin>/../share/tesserine/", which is looked at only when the usual place
// has none, so a folder of one's own still wins.

// "<folder of the executable>/../share/tesserine", whether it exists or not.
QDir InstalledDataFolder();

// Folder's path of FileName when that file exists, otherwise its path in the
// installed data folder when it exists there, otherwise Folder's path again.
QString DataFilePath(const QDir& Folder, const QString& FileName);

// The current directory when it holds an entry matching one of NameFilters
// ("*.lng", or the sample folders' names), else the installed data folder
// when that does, else the current directory.
QDir DataFolderHolding(const QStringList& NameFilters);
