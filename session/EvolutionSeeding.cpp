#include "EvolutionSeeding.h"

#include "TEvolution.h"
#include "TSplitMix64.h"

#include <memory>

void SeedEvolution(TMatrixManager& Model, std::optional<std::uint64_t> Seed) {
    auto* evolution = dynamic_cast<TEvolution*>(&Model);
    if (evolution == nullptr)
        return;
    if (!Seed) {
        evolution->SetRandomSource({});
        return;
    }
    auto generator = std::make_shared<TSplitMix64>(*Seed);
    evolution->SetRandomSource([generator](std::uint32_t Limit) { return generator->Below(Limit); });
}
