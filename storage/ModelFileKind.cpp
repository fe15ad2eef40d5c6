#include "ModelFileKind.h"

#include "TModelTextLexer.h"

#include <array>

namespace {

constexpr std::array<TModelKind, 3> AllKinds = {TModelKind::Tesserine, TModelKind::Evolution,
                                                TModelKind::GameOfLife};

std::string_view FileNamePart(std::string_view FileName) {
    const std::size_t Separator = FileName.find_last_of('/');
    return Separator == std::string_view::npos ? FileName : FileName.substr(Separator + 1);
}

} // namespace

std::optional<TModelKind> ModelKindOfFileName(std::string_view FileName) {
    const std::string_view Name = FileNamePart(FileName);
    const std::size_t Dot = Name.find_last_of('.');
    if (Dot == std::string_view::npos)
        return std::nullopt;
    for (const TModelKind Kind : AllKinds)
        if (SameText(Name.substr(Dot), ModelFileExtension(Kind)))
            return Kind;
    return std::nullopt;
}

std::string_view ModelFileExtension(TModelKind Kind) {
    switch (Kind) {
    case TModelKind::Tesserine:
        return ".tsn";
    case TModelKind::Evolution:
        return ".evo";
    case TModelKind::GameOfLife:
        return ".gl";
    }
    return {};
}

std::string_view SampleFolderName(TModelKind Kind) {
    switch (Kind) {
    case TModelKind::Tesserine:
        return "Tesserine";
    case TModelKind::Evolution:
        return "Evolution";
    case TModelKind::GameOfLife:
        return "GameOfLife";
    }
    return {};
}
