#include "MoveBackReason.h"

#include "TModelKind.h"

std::string NoMoveBackReason(const TMatrixManager& Model) {
    return KindOf(Model) == TModelKind::Tesserine
               ? "There is no earlier move to go back to."
               : "Game of Life and Evolution models do not record their moves, so there is "
                 "nothing to go back to.";
}
