#include "TemporaryFolder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

TTemporaryFolder::TTemporaryFolder() {
    std::string Pattern =
        (std::filesystem::temp_directory_path() / "tesserine-test-XXXXXX").string();
    std::vector<char> Buffer(Pattern.begin(), Pattern.end());
    Buffer.push_back('\0');
    if (::mkdtemp(Buffer.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    FPath = Buffer.data();
}

TTemporaryFolder::~TTemporaryFolder() {
    std::error_code Error;
    std::filesystem::remove_all(FPath, Error);
}

std::filesystem::path TTemporaryFolder::WriteFile(const std::filesystem::path& RelativePath,
                                                  std::string_view Bytes) const {
    const std::filesystem::path File = FPath / RelativePath;
    std::filesystem::create_directories(File.parent_path());
    std::ofstream Output(File, std::ios::binary);
    Output.write(Bytes.data(), std::streamsize(Bytes.size()));
    return File;
}

std::string ReadFileBytes(const std::filesystem::path& File) {
    std::ifstream Input(File, std::ios::binary);
    std::ostringstream Bytes;
    Bytes << Input.rdbuf();
    return Bytes.str();
}
