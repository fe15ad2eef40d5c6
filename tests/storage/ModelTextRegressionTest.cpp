#include "EStorageError.h"
#include "ModelText.h"
#include "TModelKind.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

// Replays the inputs kept in fuzz-regressions/: each once made the reader
// crash, hang or run out of memory, or is a hand-made input of that sort. Each
// must now be read or refused with a storage error, for every kind of model.
TEST(ModelTextRegression, KeptInputsAreReadOrRefused) {
    const std::filesystem::path folder =
        std::filesystem::path(STORAGE_TEST_DATA) / "fuzz-regressions";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string text = ReadFileBytes(entry.path());
        for (const TModelKind kind :
             {TModelKind::Tesserine, TModelKind::Evolution, TModelKind::GameOfLife}) {
            auto model = CreateModel(kind);
            try {
                ReadModelText(text, *model);
            } catch (const EStorageError&) {
            }
            ModelTextOf(*model);
        }
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}
