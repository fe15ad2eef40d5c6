#include "SampleLibraries.h"
#include "EStorageError.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string SampleText(const char* ClassName, const std::string& Caption, int Tag) {
    return std::string("object ") + ClassName + "\r\n  Tag = " + std::to_string(Tag) +
           "\r\n  Caption = '" + Caption +
           "'\r\n  Rows = 2\r\n  Columns = 2\r\n  PixelsMatrix = '1021'\r\nend\r\n";
}

std::vector<std::string> Texts(const TModelList& List) {
    std::vector<std::string> result;
    for (int index = 0; index < List.Count(); ++index)
        result.push_back(List.Item(index).Text);
    return result;
}

using TNames = std::vector<std::string>;

class SampleLibraries : public testing::Test {
protected:
    void AddTesserine(const std::string& File, const std::string& Caption, int Tag) {
        FFolder.WriteFile("Tesserine/" + File, SampleText("TTesserine", Caption, Tag));
    }
    void AddEvolution(const std::string& File, const std::string& Caption, int Tag) {
        FFolder.WriteFile("Evolution/" + File, SampleText("TEvolution", Caption, Tag));
    }
    void AddGameOfLife(const std::string& File, const std::string& Caption) {
        FFolder.WriteFile("GameOfLife/" + File, SampleText("TGameOfLife", Caption, 0));
    }
    // The problems of the scan, each as "file name: message", with the
    // file named relative to the sample folders.
    std::vector<std::string> ScanProblems() {
        std::vector<std::string> problems;
        for (const TSampleProblem& problem : LoadSampleLibraries(FFolder.Path(), FLibraries))
            problems.push_back(std::filesystem::path(problem.FileName)
                                   .lexically_relative(FFolder.Path())
                                   .string() +
                               ": " + problem.Message);
        return problems;
    }

    TTemporaryFolder FFolder;
    TModelLibraries FLibraries;
};

} // namespace

TEST_F(SampleLibraries, TagMovesTesserineModelsAmongThoseLoadedBefore) {
    AddTesserine("a.tsn", "first", 0);
    AddTesserine("b.tsn", "second", 1);
    AddTesserine("c.tsn", "third", 0);
    EXPECT_EQ(ScanProblems(), TNames{});
    EXPECT_EQ(Texts(FLibraries.Tesserine), (TNames{"second", "first", "third"}));
}

// Game of Life and Evolution samples are listed by caption in any letter
// case; samples of one caption keep the order of their file names.
TEST_F(SampleLibraries, OtherKindsAreListedByCaption) {
    AddGameOfLife("1.gl", "Spaceships");
    AddGameOfLife("2.gl", "arena");
    AddGameOfLife("3.gl", "Glider Gun");
    AddGameOfLife("4.gl", "Arena");
    AddGameOfLife("5.gl", "glider gun");
    AddEvolution("a.evo", "Open Field", 0);
    AddEvolution("b.evo", "Chambers", 0);
    EXPECT_EQ(ScanProblems(), TNames{});
    EXPECT_EQ(Texts(FLibraries.GameOfLife),
              (TNames{"arena", "Arena", "Glider Gun", "glider gun", "Spaceships"}));
    EXPECT_EQ(Texts(FLibraries.Evolution), (TNames{"Chambers", "Open Field"}));
}

TEST_F(SampleLibraries, AscendingTagsKeepTheirOrder) {
    AddTesserine("a.tsn", "one", 1);
    AddTesserine("b.tsn", "two", 2);
    AddTesserine("c.tsn", "three", 3);
    AddTesserine("d.tsn", "also first", 1);
    EXPECT_EQ(ScanProblems(), TNames{});
    EXPECT_EQ(Texts(FLibraries.Tesserine), (TNames{"also first", "one", "two", "three"}));
}

TEST_F(SampleLibraries, EntriesAreVisitedInFileNameOrderAndMatchInAnyCase) {
    AddTesserine("b.tsn", "b", 0);
    AddTesserine("A.TSN", "A", 0);
    AddTesserine(".hidden.tsn", "hidden", 0);
    AddTesserine("c.tsn", "c", 0);
    FFolder.WriteFile("Tesserine/readme.txt", "not a model");
    FFolder.WriteFile("Tesserine/d.tsn.bak", "not a model");
    EXPECT_EQ(ScanProblems(), TNames{});
    EXPECT_EQ(Texts(FLibraries.Tesserine), (TNames{"hidden", "A", "b", "c"}));
}

TEST_F(SampleLibraries, TagOfOtherKindsIsIgnored) {
    AddEvolution("a.evo", "a", 0);
    AddEvolution("b.evo", "b", 1);
    EXPECT_EQ(ScanProblems(), TNames{});
    EXPECT_EQ(Texts(FLibraries.Evolution), (TNames{"a", "b"}));
}

TEST_F(SampleLibraries, LoadedModelsHaveTheirGridAsFirstState) {
    AddTesserine("a.tsn", "a", 0);
    EXPECT_EQ(ScanProblems(), TNames{});
    const TMatrixManager& model = *FLibraries.Tesserine.Item(0).Model;
    EXPECT_STREQ(model.ClassName(), "TTesserine");
    EXPECT_EQ(model.FirstMatrix(), "1021");
    EXPECT_EQ(model.HistoryCount(), 1u);
}

TEST_F(SampleLibraries, TooLargeTagSkipsThatSample) {
    AddTesserine("a.tsn", "a", 2);
    AddTesserine("b.tsn", "b", 0);
    AddEvolution("a.evo", "evolution", 0);
    AddGameOfLife("a.gl", "life");
    EXPECT_EQ(ScanProblems(), TNames{"Tesserine/a.tsn: Unable to insert a line"});
    EXPECT_EQ(Texts(FLibraries.Tesserine), TNames{"b"});
    EXPECT_EQ(Texts(FLibraries.Evolution), TNames{"evolution"});
    EXPECT_EQ(Texts(FLibraries.GameOfLife), TNames{"life"});
}

TEST_F(SampleLibraries, MissingFolderIsNoError) {
    AddTesserine("a.tsn", "a", 0);
    AddGameOfLife("a.gl", "life");
    EXPECT_EQ(ScanProblems(), TNames{});
    EXPECT_EQ(FLibraries.Tesserine.Count(), 1);
    EXPECT_EQ(FLibraries.Evolution.Count(), 0);
    EXPECT_EQ(FLibraries.GameOfLife.Count(), 1);
}

// A broken file and a folder named like a sample are left out; everything
// around them loads.
TEST_F(SampleLibraries, BrokenSamplesAreSkippedAndTheRestLoaded) {
    AddTesserine("a.tsn", "a", 0);
    std::filesystem::create_directories(FFolder.Path() / "Tesserine" / "folder.tsn");
    AddEvolution("a.evo", "first", 0);
    FFolder.WriteFile("Evolution/b.evo", "object TEvolution\r\n  Colums = 3\r\nend\r\n");
    AddEvolution("c.evo", "third", 0);
    AddGameOfLife("a.gl", "life");
    const std::string folderEntry = (FFolder.Path() / "Tesserine" / "folder.tsn").string();
    EXPECT_EQ(
        ScanProblems(),
        (TNames{"Tesserine/folder.tsn: Cannot open file \"" + folderEntry + "\". Is a directory",
                "Evolution/b.evo: Error reading TEvolution.Colums: Property Colums does not "
                "exist"}));
    EXPECT_EQ(Texts(FLibraries.Tesserine), TNames{"a"});
    EXPECT_EQ(Texts(FLibraries.Evolution), (TNames{"first", "third"}));
    EXPECT_EQ(Texts(FLibraries.GameOfLife), TNames{"life"});
}

TEST(ModelList, MoveRefusesAPositionPastTheEnd) {
    TModelList list;
    list.Add("a", nullptr);
    list.Add("b", nullptr);
    list.Move(1, 0);
    EXPECT_EQ(Texts(list), (TNames{"b", "a"}));
    EXPECT_THROW(list.Move(0, 2), EListError);
    EXPECT_EQ(Texts(list), TNames{"a"});
}

// The shipped samples: the Tesserine models in the order their Tags give, and
// every model with a caption and comments in English, German and Russian.
TEST(ShippedSamples, LoadInTheirDeliberateOrder) {
    TModelLibraries libraries;
    EXPECT_TRUE(LoadSampleLibraries(REPOSITORY_ROOT, libraries).empty());
    EXPECT_EQ(Texts(libraries.Tesserine), (TNames{"Atom", "Butterfly", "Cross", "Diamond", "Echo",
                                                  "Heart", "Invader", "Kaleidoscope"}));
    EXPECT_GE(libraries.GameOfLife.Count(), 6);
    EXPECT_GE(libraries.Evolution.Count(), 3);
    for (TModelList* list : {&libraries.Tesserine, &libraries.Evolution, &libraries.GameOfLife})
        for (int index = 0; index < list->Count(); ++index) {
            const std::vector<std::string>& comments = list->Item(index).Model->Comments();
            const auto section = [&](const char* Tag) {
                return std::find(comments.begin(), comments.end(), Tag);
            };
            EXPECT_FALSE(comments.empty() || comments.front().starts_with("["))
                << list->Item(index).Text;
            EXPECT_LT(section("[Deutsch.lng]"), section("[Russian.lng]")) << list->Item(index).Text;
            EXPECT_NE(section("[Russian.lng]"), comments.end()) << list->Item(index).Text;
        }
}
