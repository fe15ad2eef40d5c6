#include "SampleLibraries.h"

#include "ModelFile.h"
#include "ModelFileKind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The folder's matching entry names, sorted byte by byte. A folder that is
// missing or cannot be listed yields none.
std::vector<std::string> MatchingEntries(const std::filesystem::path& Folder, TModelKind Kind) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(Folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (ModelKindOfFileName(name) == Kind)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool CaptionBefore(const std::string& Left, const std::string& Right) {
    return std::lexicographical_compare(
        Left.begin(), Left.end(), Right.begin(), Right.end(), [](char LeftChar, char RightChar) {
            return std::tolower(static_cast<unsigned char>(LeftChar)) <
                   std::tolower(static_cast<unsigned char>(RightChar));
        });
}

// Tesserine samples take the places their Tags give; the other kinds are
// listed by caption, letter case aside, samples of one caption in the order
// of their file names. A model whose Tag is too large leaves the list again
// as the move fails, so a failed sample leaves the list as it was.
void LoadSample(const std::filesystem::path& File, TModelKind Kind, TModelList& List) {
    std::unique_ptr<TMatrixManager> owned = CreateModel(Kind);
    TMatrixManager& model = *owned;
    LoadModelFile(model, File.string());
    List.Add(model.Caption(), std::move(owned));
    if (Kind == TModelKind::Tesserine) {
        if (model.Tag() > 0)
            List.Move(List.Count() - 1, model.Tag() - 1);
    } else {
        int place = List.Count() - 1;
        while (place > 0 && CaptionBefore(model.Caption(), List.Item(place - 1).Model->Caption()))
            --place;
        List.Move(List.Count() - 1, place);
    }
    model.SetFirstMatrix(model.PixelsMatrix());
}

} // namespace

std::vector<TSampleProblem> LoadSampleLibraries(const std::filesystem::path& CurrentDirectory,
                                                TModelLibraries& Libraries) {
    std::vector<TSampleProblem> problems;
    for (const TModelKindRow& row : ModelKinds()) {
        const TModelKind kind = row.Kind;
        const std::filesystem::path folder = CurrentDirectory / SampleFolderName(kind);
        for (const std::string& name : MatchingEntries(folder, kind)) {
            try {
                LoadSample(folder / name, kind, Libraries.ListOf(kind));
            } catch (const std::exception& error) {
                problems.push_back({(folder / name).string(), error.what()});
            }
        }
    }
    return problems;
}
