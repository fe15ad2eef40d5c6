#include "GoldenFile.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

void ExpectGolden(const std::string& Actual, const std::string& Name) {
    const std::filesystem::path file = std::filesystem::path(STORAGE_TEST_DATA) / "golden" / Name;
    if (std::getenv("TESSERINE_UPDATE_GOLDEN") != nullptr)
        std::ofstream(file, std::ios::binary) << Actual;
    EXPECT_EQ(ReadFileBytes(file), Actual) << Name;
}
