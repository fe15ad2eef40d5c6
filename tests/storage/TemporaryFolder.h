#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with its
// content when the test ends.
class TTemporaryFolder {
public:
    TTemporaryFolder();
    ~TTemporaryFolder();
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // Writes a file (creating its folders) and returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& RelativePath,
                                    std::string_view Bytes) const;

private:
    std::filesystem::path FPath;
};

std::string ReadFileBytes(const std::filesystem::path& File);
