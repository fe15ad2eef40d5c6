#include "TEvolution.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <map>
#include <random>

namespace {
TEvolution::TRandomSource ClockSeededSource() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    auto generator = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(ticks));
    return [generator](std::uint32_t Limit) {
        return std::uniform_int_distribution<std::uint32_t>(0, Limit - 1)(*generator);
    };
}

bool Contains(const std::vector<TLiveObject*>& Colonies, const TLiveObject* Colony) {
    return std::find(Colonies.begin(), Colonies.end(), Colony) != Colonies.end();
}
} // namespace

TEvolution::TEvolution() {
    FGrid.SetHoldsObjects(true);
    Construct();
}

TEvolution::~TEvolution() = default;

void TEvolution::SetRandomSource(TRandomSource Source) {
    FRandomSource = std::move(Source);
}

void TEvolution::ClearMatrix(bool KeepHistory) {
    TMatrixManager::ClearMatrix(KeepHistory);
    FColonies.clear();
    FMoveCount = 0;
}

void TEvolution::DoMove() {
    ++FMoveCount;
    const TSearch search = SearchEmptyCell(FRandomSource ? FRandomSource : ClockSeededSource());
    AgeColonies(search.Draws);
    // Colonies that lose a merge are kept until the grid no longer refers
    // to them.
    TColonies absorbed;
    if (search.Found)
        SeedColony(search.Row, search.Col, absorbed);
    RebuildMatrix();
    NotifyMatrixChanged();
}

// Draws cells until one is Empty. Ageing does not change which cells are
// Empty (a dead colony's cells are not Empty for the search), so the draws
// are counted here and the colonies aged by all of them at once.
//
// A grid with no Empty cell (or no cell at all) has nowhere to seed: the
// search gives up without a draw, so the move ages and seeds nothing. Looking
// for an Empty cell first costs no more than the rebuild every move makes.
TEvolution::TSearch TEvolution::SearchEmptyCell(const TRandomSource& Random) const {
    TSearch search;
    if (!FGrid.HasEmptyCell())
        return search;
    for (;;) {
        search.Row = int(Random(std::uint32_t(FRowCount)));
        search.Col = int(Random(std::uint32_t(FColumnCount)));
        ++search.Draws;
        if (FGrid.IsEmpty(search.Row, search.Col)) {
            search.Found = true;
            return search;
        }
    }
}

// Every draw takes one unit of energy from every colony, the last colony
// first; a colony whose energy falls below one dies. Its cells are let go
// at once, so that the merge that follows passes over them.
void TEvolution::AgeColonies(std::int64_t Draws) {
    if (Draws == 0)
        return;
    TColonies survivors;
    survivors.reserve(FColonies.size());
    for (std::unique_ptr<TLiveObject>& colony : FColonies) {
        const std::int64_t energy = std::int64_t(colony->Energy()) - Draws;
        if (energy >= 1) {
            colony->SetEnergy(std::int32_t(energy));
            survivors.push_back(std::move(colony));
            continue;
        }
        for (int index = 0; index < colony->CellCount(); ++index) {
            const TPoint cell = colony->GetCell(index);
            if (FGrid.Contains(cell.Y, cell.X) && FGrid.Object(cell.Y, cell.X) == colony.get())
                FGrid.SetObject(cell.Y, cell.X, nullptr);
        }
    }
    FColonies = std::move(survivors);
}

void TEvolution::SeedColony(int Row, int Col, TColonies& Absorbed) {
    FColonies.push_back(std::make_unique<TLiveObject>(Col, Row));
    FGrid.SetObject(Row, Col, FColonies.back().get());
    const std::vector<TLiveObject*> block = NeighbourColonies(Row, Col);
    if (block.size() >= 2)
        MergeColonies(block, Row, Col, Absorbed);
}

// The winner is the first colony of the block; it takes one cell when the
// block holds only single cells or a rival of its own size.
void TEvolution::MergeColonies(const std::vector<TLiveObject*>& Block, int Row, int Col,
                               TColonies& Absorbed) {
    TLiveObject* winner = Block[0];
    const TLiveObject* runnerUp = Block[1];
    if (winner->CellCount() == 1) {
        const TPoint cell = runnerUp->GetCell(0);
        winner->AddCell(cell.X, cell.Y);
    } else if (winner->CellCount() == runnerUp->CellCount()) {
        winner->AddCell(Col, Row);
    }
    TColonies remaining;
    remaining.reserve(FColonies.size());
    std::unique_ptr<TLiveObject> kept;
    for (std::unique_ptr<TLiveObject>& colony : FColonies) {
        if (colony.get() == winner)
            kept = std::move(colony);
        else if (Contains(Block, colony.get()))
            Absorbed.push_back(std::move(colony));
        else
            remaining.push_back(std::move(colony));
    }
    remaining.push_back(std::move(kept));
    FColonies = std::move(remaining);
}

std::vector<TLiveObject*> TEvolution::NeighbourColonies(int Row, int Col) const {
    std::vector<TLiveObject*> block;
    int best = 0;
    for (int row = Row - 1; row <= Row + 1; ++row)
        for (int col = Col - 1; col <= Col + 1; ++col) {
            if (!FGrid.Contains(row, col) || FGrid.Object(row, col) == nullptr)
                continue;
            auto* colony = static_cast<TLiveObject*>(FGrid.Object(row, col));
            if (Contains(block, colony))
                continue;
            block.push_back(colony);
            if (colony->CellCount() >= best) {
                best = colony->CellCount();
                std::rotate(block.begin(), block.end() - 1, block.end());
            }
        }
    return block;
}

// Writes the colonies back into the grid, later ones over earlier ones, and
// the walls over them. The base clear shows the empty grid once on the way.
void TEvolution::RebuildMatrix() {
    const std::vector<TBitGrid::TWord> walls = FGrid.WallPlane();
    TMatrixManager::ClearMatrix(true);
    for (const std::unique_ptr<TLiveObject>& colony : FColonies)
        for (int index = 0; index < colony->CellCount(); ++index) {
            const TPoint cell = colony->GetCell(index);
            if (FGrid.Contains(cell.Y, cell.X))
                FGrid.SetObject(cell.Y, cell.X, colony.get());
        }
    for (int row = 0; row < FRowCount; ++row)
        for (int word = 0; word < FGrid.WordsPerRow(); ++word) {
            TBitGrid::TWord bits = walls[std::size_t(row) * FGrid.WordsPerRow() + word];
            for (; bits != 0; bits &= bits - 1)
                FGrid.SetCode(row, word * TBitGrid::WordBits + std::countr_zero(bits), ccWall);
        }
}

// Colonies of every size are counted, the largest as well; the text lists
// the counts from the smallest size present to the largest.
std::map<int, int> TEvolution::ColonyCountsBySize() const {
    std::map<int, int> countsBySize;
    for (const std::unique_ptr<TLiveObject>& colony : FColonies)
        ++countsBySize[colony->CellCount()];
    return countsBySize;
}

std::string TEvolution::ColonyStatistics() const {
    std::string text;
    for (const auto& [size, count] : ColonyCountsBySize()) {
        if (!text.empty())
            text += '/';
        text += std::to_string(count);
    }
    return text;
}
