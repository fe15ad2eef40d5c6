#pragma once

#include "TBitGrid.h"
#include "TLifeRule.h"
#include "TRuleProgram.h"
#include "TTopology.h"

#include <vector>

// The neighbour-count rules, computed a lane of cells at a time on the bit
// planes of a grid. Each gives the Active plane of the next generation in
// the grid's row form; walls stay where they are and never count as
// neighbours. The cells beyond the edges are those the topology joins there
// (a cell may then be its own neighbour, more than once on a grid one or two
// cells across); on a plane they are Empty.
//
// The kernels run 256 bits at a time where the processor has AVX2 and 128
// bits at a time elsewhere; both give the same generations.
namespace TCellRules {
// A cell becomes Active when an odd number of its neighbours are Active.
void NextParity(const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next,
                const TTopology& Topology = TTopology());
// Birth with three Active neighbours, survival with two or three.
void NextLife(const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next,
              const TTopology& Topology = TTopology());
// Birth and survival with the rule's counts.
void NextRule(const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next, const TLifeRule& Rule,
              const TTopology& Topology);
// The same where only some of the eight neighbours count (the von Neumann
// and hexagonal neighbourhoods): Neighbours numbers them as a 3 x 3 block,
// bit 8 the top-left cell down to bit 0 the bottom-right one.
void NextRule(const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next, const TLifeRule& Rule,
              unsigned Neighbours, const TTopology& Topology);

// Any rule of the 3 x 3 block, by its program.
void NextTable(const TBitGrid& Grid, std::vector<TBitGrid::TWord>& Next,
               const TRuleProgram& Rule, const TTopology& Topology);

// Whether this processor runs the AVX2 kernels.
bool VectorKernelAvailable();
// Whether the AVX2 kernels run: the processor has them and they are allowed.
bool VectorKernelChosen();
// Lets the AVX2 kernels run where available (the default), or keeps to the
// portable ones, so that both can be compared on one machine.
void UseVectorKernel(bool Value);
} // namespace TCellRules
