#include "TModelKind.h"

#include "TEvolution.h"
#include "TGameOfLife.h"
#include "TTesserine.h"

std::unique_ptr<TMatrixManager> CreateModel(TModelKind Kind) {
    switch (Kind) {
    case TModelKind::Evolution:
        return std::make_unique<TEvolution>();
    case TModelKind::GameOfLife:
        return std::make_unique<TGameOfLife>();
    case TModelKind::Tesserine:
        break;
    }
    return std::make_unique<TTesserine>();
}

TModelKind KindOf(const TMatrixManager& Model) {
    if (dynamic_cast<const TEvolution*>(&Model) != nullptr)
        return TModelKind::Evolution;
    if (dynamic_cast<const TGameOfLife*>(&Model) != nullptr)
        return TModelKind::GameOfLife;
    return TModelKind::Tesserine;
}
