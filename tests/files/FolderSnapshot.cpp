#include "FolderSnapshot.h"

#include "TemporaryFolder.h"

namespace {

std::string EntryOf(const std::filesystem::directory_entry& Entry) {
    if (Entry.is_symlink())
        return "link: " + std::filesystem::read_symlink(Entry.path()).string();
    if (Entry.is_regular_file())
        return "file: " + ReadFileBytes(Entry.path());
    if (Entry.is_directory())
        return "folder";
    return "special";
}

} // namespace

TFolderSnapshot SnapshotOf(const std::filesystem::path& Folder) {
    TFolderSnapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder))
        snapshot[entry.path().lexically_relative(Folder).string()] = EntryOf(entry);
    return snapshot;
}
