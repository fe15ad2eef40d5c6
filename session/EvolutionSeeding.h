#pragma once

#include <cstdint>
#include <optional>

class TMatrixManager;

// The random draws of an Evolution model: seeded afresh from the clock at
// every move by default, or, with a seed, drawn from TSplitMix64(Seed) from
// now on, so that the same model run from the same state with the same seed
// makes the same moves on every machine. Simulation > Random Seed... and
// tesserine-cli --seed set it; a model of another kind is left alone.
void SeedEvolution(TMatrixManager& Model, std::optional<std::uint64_t> Seed);
