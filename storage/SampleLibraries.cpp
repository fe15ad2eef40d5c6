#include "SampleLibraries.h"

#include "ModelFile.h"
#include "ModelFileKind.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The folder's matching entry names, sorted byte by byte. A folder that is
// missing or cannot be listed yields none.
std::vector<std::string> MatchingEntries(const std::filesystem::path& Folder, TModelKind Kind) {
    std::vector<std::string> Names;
    std::error_code Error;
    for (std::filesystem::directory_iterator Entry(Folder, Error), End; !Error && Entry != End;
         Entry.increment(Error)) {
        std::string Name = Entry->path().filename().string();
        if (ModelKindOfFileName(Name) == Kind)
            Names.push_back(std::move(Name));
    }
    std::sort(Names.begin(), Names.end());
    return Names;
}

void LoadSample(const std::filesystem::path& File, TModelKind Kind, TModelList& List) {
    std::unique_ptr<TMatrixManager> Owned = CreateModel(Kind);
    TMatrixManager& Model = *Owned;
    LoadModelFile(Model, File.string());
    List.Add(Model.Caption(), std::move(Owned));
    if (Kind == TModelKind::Tesserine && Model.Tag() > 0)
        List.Move(List.Count() - 1, Model.Tag() - 1);
    Model.SetFirstMatrix(Model.PixelsMatrix());
}

} // namespace

void LoadSampleLibraries(const std::filesystem::path& CurrentDirectory,
                         TModelLibraries& Libraries) {
    constexpr std::array<TModelKind, 3> ScanOrder = {TModelKind::Tesserine, TModelKind::Evolution,
                                                     TModelKind::GameOfLife};
    for (const TModelKind Kind : ScanOrder) {
        const std::filesystem::path Folder = CurrentDirectory / SampleFolderName(Kind);
        for (const std::string& Name : MatchingEntries(Folder, Kind))
            LoadSample(Folder / Name, Kind, Libraries.ListOf(Kind));
    }
}
