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

// A model whose Tag is too large leaves the list again as the move fails, so
// a failed sample leaves the list as it was.
void LoadSample(const std::filesystem::path& File, TModelKind Kind, TModelList& List) {
    std::unique_ptr<TMatrixManager> owned = CreateModel(Kind);
    TMatrixManager& model = *owned;
    LoadModelFile(model, File.string());
    List.Add(model.Caption(), std::move(owned));
    if (Kind == TModelKind::Tesserine && model.Tag() > 0)
        List.Move(List.Count() - 1, model.Tag() - 1);
    model.SetFirstMatrix(model.PixelsMatrix());
}

} // namespace

std::vector<TSampleProblem> LoadSampleLibraries(const std::filesystem::path& CurrentDirectory,
                                                TModelLibraries& Libraries) {
    constexpr std::array<TModelKind, 3> ScanOrder = {TModelKind::Tesserine, TModelKind::Evolution,
                                                     TModelKind::GameOfLife};
    std::vector<TSampleProblem> problems;
    for (const TModelKind kind : ScanOrder) {
        const std::filesystem::path folder = CurrentDirectory / SampleFolderName(kind);
        for (const std::string& name : MatchingEntries(folder, kind)) {
            try {
                LoadSample(folder / name, kind, Libraries.ListOf(kind));
            } catch (const std::exception& Error) {
                problems.push_back({(folder / name).string(), Error.what()});
            }
        }
    }
    return problems;
}
