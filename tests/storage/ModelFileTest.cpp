#include "ModelFile.h"
#include "EStorageError.h"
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
    } catch (const EStorageError& Error) {
        return Error.what();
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
        rlimit Limit = FSaved;
        Limit.rlim_cur = Bytes;
        ::setrlimit(RLIMIT_FSIZE, &Limit);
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
    TTesserine Written;
    Written.SetCaption("Saved \u00fc");
    const std::string File = (FFolder.Path() / "saved.tsn").string();
    SaveModelFile(Written, File);
    EXPECT_EQ(ReadFileBytes(File), ModelTextOf(Written));
    TTesserine Read;
    LoadModelFile(Read, File);
    EXPECT_EQ(Read.Caption(), "Saved \u00fc");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1);
}

TEST_F(ModelFile, ReportsFilesThatCannotBeOpened) {
    TTesserine Model;
    const std::filesystem::path Missing = FFolder.Path() / "missing.tsn";
    EXPECT_EQ(MessageOf([&] { LoadModelFile(Model, Missing.string()); }),
              "Cannot open file \"" + Missing.string() + "\". No such file or directory");
    EXPECT_EQ(MessageOf([&] { LoadModelFile(Model, FFolder.Path().string()); }),
              "Cannot open file \"" + FFolder.Path().string() + "\". Is a directory");
    EXPECT_EQ(MessageOf([&] { LoadModelFile(Model, "/dev/zero"); }),
              "Cannot open file \"/dev/zero\". Not a regular file");
}

TEST_F(ModelFile, MessagesNameTheFullPath) {
    TTesserine Model;
    const std::string Relative = "no-such-folder/../no-such-folder/x.tsn";
    const std::string Full = (std::filesystem::current_path() / "no-such-folder/x.tsn").string();
    EXPECT_EQ(MessageOf([&] { LoadModelFile(Model, Relative); }),
              "Cannot open file \"" + Full + "\". No such file or directory");
    EXPECT_EQ(MessageOf([&] { SaveModelFile(Model, Relative); }),
              "Cannot create file \"" + Full + "\". No such file or directory");
}

TEST_F(ModelFile, FormatErrorsPassThrough) {
    TTesserine Model;
    const auto File = FFolder.WriteFile("bad.tsn", "object TTesserine\r\n  Colums = 5\r\nend\r\n");
    EXPECT_EQ(MessageOf([&] { LoadModelFile(Model, File.string()); }),
              "Error reading TTesserine.Colums: Property Colums does not exist");
}

TEST_F(ModelFile, FailedSaveLeavesTheOldFileAsItWas) {
    const auto File = FFolder.WriteFile("kept.tsn", "the user's old content");
    TTesserine Model;
    std::string Message;
    {
        TFileSizeLimit Limit(100);
        Message = MessageOf([&] { SaveModelFile(Model, File.string()); });
    }
    EXPECT_EQ(Message, "Cannot create file \"" + File.string() + "\". File too large");
    EXPECT_EQ(ReadFileBytes(File), "the user's old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1);
}

TEST_F(ModelFile, SaveOntoAFolderFails) {
    TTesserine Model;
    std::filesystem::create_directory(FFolder.Path() / "folder.tsn");
    const std::string Folder = (FFolder.Path() / "folder.tsn").string();
    EXPECT_EQ(MessageOf([&] { SaveModelFile(Model, Folder); }),
              "Cannot create file \"" + Folder + "\". Is a directory");
}

TEST_F(ModelFile, SaveKeepsPermissionsAndFollowsLinks) {
    const auto File = FFolder.WriteFile("target.tsn", "old");
    std::filesystem::permissions(File, std::filesystem::perms(0640));
    const auto Link = FFolder.Path() / "link.tsn";
    std::filesystem::create_symlink(File, Link);
    TTesserine Model;
    SaveModelFile(Model, Link.string());
    EXPECT_TRUE(std::filesystem::is_symlink(Link));
    EXPECT_EQ(ReadFileBytes(File), ModelTextOf(Model));
    EXPECT_EQ(std::filesystem::status(File).permissions(), std::filesystem::perms(0640));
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
