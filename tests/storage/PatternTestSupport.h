#pragma once

#include "EStorageError.h"
#include "TMatrixManager.h"
#include "TModelKind.h"
#include "TPattern.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Cells drawn as text for the pattern tests: "." Empty, "O" Active, "B" a
// wall, one string per row.
inline char CellLetter(TCellCode Code) {
    return Code == ccActive ? 'O' : Code == ccWall ? 'B' : '.';
}

inline std::vector<std::string> PictureOf(const TPattern& Pattern) {
    std::vector<std::string> picture(std::size_t(Pattern.Rows), std::string());
    for (int row = 0; row < Pattern.Rows; ++row)
        for (int col = 0; col < Pattern.Columns; ++col)
            picture[std::size_t(row)] += CellLetter(Pattern.CellAt(row, col));
    return picture;
}

inline std::vector<std::string> PictureOf(const TMatrixManager& Model) {
    std::vector<std::string> picture(std::size_t(Model.Rows()), std::string());
    for (int row = 0; row < Model.Rows(); ++row)
        for (int col = 0; col < Model.Columns(); ++col)
            picture[std::size_t(row)] += CellLetter(Model.CellCode(row, col));
    return picture;
}

inline std::unique_ptr<TMatrixManager> ModelOfPicture(TModelKind Kind,
                                                      const std::vector<std::string>& Picture) {
    auto model = CreateModel(Kind);
    model->SetRows(int(Picture.size()));
    model->SetColumns(Picture.empty() ? 0 : int(Picture[0].size()));
    for (int row = 0; row < model->Rows(); ++row)
        for (int col = 0; col < model->Columns(); ++col) {
            const char letter = Picture[std::size_t(row)][std::size_t(col)];
            model->SetCellCode(row, col,
                               letter == 'O'   ? ccActive
                               : letter == 'B' ? ccWall
                                               : ccEmpty);
        }
    return model;
}

// The message of the storage error that Action raises, or "no error".
inline std::string MessageOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const EStorageError& error) {
        return error.what();
    }
    return "no error";
}
