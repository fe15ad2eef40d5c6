#include "EStorageError.h"
#include "ModelText.h"
#include "TModelKind.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

// Replays the inputs kept in fuzz-regressions/: each once made the reader
// crash, hang or run out of memory, or is a hand-made input of that sort. Each
// must now be read or refused with a storage error, for every kind of model.
TEST(ModelTextRegression, KeptInputsAreReadOrRefused) {
    const std::filesystem::path Folder =
        std::filesystem::path(STORAGE_TEST_DATA) / "fuzz-regressions";
    int Replayed = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        const std::string Text = ReadFileBytes(Entry.path());
        for (const TModelKind Kind :
             {TModelKind::Tesserine, TModelKind::Evolution, TModelKind::GameOfLife}) {
            auto Model = CreateModel(Kind);
            try {
                ReadModelText(Text, *Model);
            } catch (const EStorageError&) {
            }
            ModelTextOf(*Model);
        }
        ++Replayed;
    }
    EXPECT_GT(Replayed, 0);
}
