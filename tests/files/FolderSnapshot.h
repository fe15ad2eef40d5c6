#pragma once

#include <filesystem>
#include <map>
#include <string>

// Everything in a folder and below, each entry by its path relative to the
// folder: "file: " and the contents, "link: " and the link's text, "folder"
// or "special". Two snapshots are equal when nothing was added, removed,
// changed or replaced by another kind of file.
using TFolderSnapshot = std::map<std::string, std::string>;

TFolderSnapshot SnapshotOf(const std::filesystem::path& Folder);
