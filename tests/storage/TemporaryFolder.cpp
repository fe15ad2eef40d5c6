#include "TemporaryFolder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

TTemporaryFolder::TTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tesserine-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    FPath = buffer.data();
}

TTemporaryFolder::~TTemporaryFolder() {
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
}

std::filesystem::path TTemporaryFolder::WriteFile(const std::filesystem::path& RelativePath,
                                                  std::string_view Bytes) const {
    const std::filesystem::path file = FPath / RelativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream output(file, std::ios::binary);
    output.write(Bytes.data(), std::streamsize(Bytes.size()));
    return file;
}

std::string ReadFileBytes(const std::filesystem::path& File) {
    std::ifstream input(File, std::ios::binary);
    std::ostringstream bytes;
    bytes << input.rdbuf();
    return bytes.str();
}
