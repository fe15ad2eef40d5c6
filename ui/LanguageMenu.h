#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The names of the language files ("*.lng", any letter case, hidden ones
// included) in Folder, in the order the file system delivers them.
QStringList LanguageFileNames(const QDir& Folder);

// The caption of a language's menu item: the file name with the first
// occurrence of its extension removed, so "Deutsch.lng" gives "Deutsch".
QString LanguageCaption(const QString& FileName);
