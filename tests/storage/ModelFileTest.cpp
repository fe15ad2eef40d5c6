#include "ModelFile.h"
#include "EStorageError.h"
#include "EngineLimits.h"
#include "ModelFileKind.h"
#include "ModelText.h"
#include "TTesserine.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const EStorageError& error) {
        return error.what();
    }
    return "no error";
}

// Makes every write past Bytes fail with "File too large" while it lives; the
// one way to make a write fail that also works for the root user.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        FSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FSaved;
        limit.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FSavedHandler);
    }

private:
    rlimit FSaved{};
    void (*FSavedHandler)(int) = nullptr;
};

class ModelFile : public testing::Test {
protected:
    TTemporaryFolder FFolder;
};

} // namespace

TEST_F(ModelFile, SavesAndLoadsTheModelText) {
    TTesserine written;
    written.SetCaption("Saved \u00fc");
    const std::string file = (FFolder.Path() / "saved.tsn").string();
    SaveModelFile(written, file);
    EXPECT_EQ(ReadFileBytes(file), ModelTextOf(written));
    TTesserine read;
    LoadModelFile(read, file);
    EXPECT_EQ(read.Caption(), "Saved \u00fc");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1);
}

TEST_F(ModelFile, ReportsFilesThatCannotBeOpened) {
    TTesserine model;
    const std::filesystem::path missing = FFolder.Path() / "missing.tsn";
    EXPECT_EQ(MessageOf([&] { LoadModelFile(model, missing.string()); }),
              "Cannot open file \"" + missing.string() + "\". No such file or directory");
    EXPECT_EQ(MessageOf([&] { LoadModelFile(model, FFolder.Path().string()); }),
              "Cannot open file \"" + FFolder.Path().string() + "\". Is a directory");
    EXPECT_EQ(MessageOf([&] { LoadModelFile(model, "/dev/zero"); }),
              "Cannot open file \"/dev/zero\". Not a regular file");
    const auto huge = FFolder.WriteFile("huge.tsn", "");
    std::filesystem::resize_file(huge, EngineLimits::MaxModelFileBytes + 1);
    EXPECT_EQ(MessageOf([&] { LoadModelFile(model, huge.string()); }),
              "Cannot open file \"" + huge.string() + "\". File too large");
}

TEST_F(ModelFile, MessagesNameTheFullPath) {
    TTesserine model;
    const std::string relative = "no-such-folder/../no-such-folder/x.tsn";
    const std::string full = (std::filesystem::current_path() / "no-such-folder/x.tsn").string();
    EXPECT_EQ(MessageOf([&] { LoadModelFile(model, relative); }),
              "Cannot open file \"" + full + "\". No such file or directory");
    EXPECT_EQ(MessageOf([&] { SaveModelFile(model, relative); }),
              "Cannot create file \"" + full + "\". No such file or directory");
}

TEST_F(ModelFile, FormatErrorsPassThrough) {
    TTesserine model;
    const auto file = FFolder.WriteFile("bad.tsn", "object TTesserine\r\n  Colums = 5\r\nend\r\n");
    EXPECT_EQ(MessageOf([&] { LoadModelFile(model, file.string()); }),
              "Error reading TTesserine.Colums: Property Colums does not exist");
}

TEST_F(ModelFile, DamagedEvolutionGridIsAnError) {
    const auto file = FFolder.WriteFile(
        "damaged.evo",
        "object TEvolution\r\n  Rows = 2\r\n  Columns = 2\r\n  PixelsMatrix = '9999'\r\nend\r\n");
    const auto model = CreateModel(TModelKind::Evolution);
    EXPECT_EQ(MessageOf([&] { LoadModelFile(*model, file.string()); }),
              "Error reading TEvolution.PixelsMatrix: Invalid property value");
}

// What is saved must open again, so a caption or comments past the reader's
// bounds are refused with its reasons before anything is written.
TEST_F(ModelFile, SaveRefusesWhatTheReaderWouldRefuse) {
    const auto file = FFolder.WriteFile("kept.tsn", "the user's old content");
    const std::string refused = "Cannot create file \"" + file.string() + "\". ";
    TTesserine model;
    model.SetCaption(std::string(EngineLimits::MaxCaptionBytes + 1, 'n'));
    EXPECT_EQ(MessageOf([&] { SaveModelFile(model, file.string()); }),
              refused + "Caption too long (the limit is 4096 bytes)");
    model.SetCaption("");
    model.SetComments({std::string(EngineLimits::MaxCommentBytes, 'c'), "c"});
    EXPECT_EQ(MessageOf([&] { SaveModelFile(model, file.string()); }),
              refused + "Comments too long (the limit is 4194304 bytes)");
    EXPECT_EQ(ReadFileBytes(file), "the user's old content");
    model.SetComments(std::vector<std::string>(EngineLimits::MaxCommentLines));
    SaveModelFile(model, file.string());
    TTesserine read;
    LoadModelFile(read, file.string());
    EXPECT_EQ(read.Comments().size(), EngineLimits::MaxCommentLines);
}

TEST_F(ModelFile, FailedSaveLeavesTheOldFileAsItWas) {
    const auto file = FFolder.WriteFile("kept.tsn", "the user's old content");
    TTesserine model;
    std::string message;
    {
        TFileSizeLimit limit(100);
        message = MessageOf([&] { SaveModelFile(model, file.string()); });
    }
    EXPECT_EQ(message, "Cannot create file \"" + file.string() + "\". File too large");
    EXPECT_EQ(ReadFileBytes(file), "the user's old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1);
}

TEST_F(ModelFile, SaveOntoAFolderFails) {
    TTesserine model;
    std::filesystem::create_directory(FFolder.Path() / "folder.tsn");
    const std::string folder = (FFolder.Path() / "folder.tsn").string();
    EXPECT_EQ(MessageOf([&] { SaveModelFile(model, folder); }),
              "Cannot create file \"" + folder + "\". Is a directory");
}

TEST_F(ModelFile, SaveKeepsPermissionsAndFollowsLinks) {
    const auto file = FFolder.WriteFile("target.tsn", "old");
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    const auto link = FFolder.Path() / "link.tsn";
    std::filesystem::create_symlink(file, link);
    TTesserine model;
    SaveModelFile(model, link.string());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(file), ModelTextOf(model));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

TEST(ModelFileKind, ComesFromTheExtensionInAnyCase) {
    EXPECT_EQ(ModelKindOfFileName("a/b.c/Cross.TSN"), TModelKind::Tesserine);
    EXPECT_EQ(ModelKindOfFileName("x.Evo"), TModelKind::Evolution);
    EXPECT_EQ(ModelKindOfFileName(".gl"), TModelKind::GameOfLife);
    EXPECT_EQ(ModelKindOfFileName("x.gl.txt"), std::nullopt);
    EXPECT_EQ(ModelKindOfFileName("folder.tsn/x"), std::nullopt);
    EXPECT_EQ(ModelKindOfFileName("x.tsnx"), std::nullopt);
    EXPECT_EQ(ModelKindOfFileName("tsn"), std::nullopt);
}
