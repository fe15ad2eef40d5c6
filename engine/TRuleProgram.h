#pragma once

#include "CellKernelJob.h"

#include <functional>
#include <vector>

// A two-state rule of the 3 × 3 block as a program of the bit-sliced kernels:
// a step a lane of cells, never a branch a cell. It takes the cheaper of two
// forms:
// - Counted: the rule that follows the neighbour count wherever most blocks
//   of a count agree, and steps that pick out the blocks where the table says
//   otherwise. A block of n neighbours is known from its n Active neighbours
//   alone (or its Empty ones, where fewer), so each is a few AND steps;
//   isotropic rules set apart few arrangements, so their programs stay short.
// - Diagram: a selection a node of the rule's decision diagram
//   (TDecisionDiagram), for tables without such structure.
//
// Blocks are numbered as MAP rules number them: bit 8 the top-left cell, 4
// the cell itself, 0 the bottom-right one.
class TRuleProgram {
public:
    enum class TForm { Cheapest, Counted, Diagram };

    explicit TRuleProgram(const std::function<bool(unsigned Block)>& NextState,
                          TForm Form = TForm::Cheapest);

    // Counted or Diagram: the form that was built.
    TForm Form() const { return FForm; }
    const std::vector<CellKernel::TProgramStep>& Steps() const { return FSteps; }
    int RegisterCount() const { return FRegisterCount; }
    int ResultRegister() const { return FResultRegister; }
    // Whether the steps read the neighbour count and the counted rule.
    bool UsesCounts() const { return FForm == TForm::Counted; }
    // Bit n set for each of the registers the kernel fills (below
    // FirstStepRegister) that the steps read or that holds the result.
    unsigned InputRegisters() const;
    // The counts of the rule that Counted corrects (bit n for n neighbours).
    unsigned Birth() const { return FBirth; }
    unsigned Survival() const { return FSurvival; }

private:
    TForm FForm = TForm::Counted;
    std::vector<CellKernel::TProgramStep> FSteps;
    int FRegisterCount = CellKernel::FirstStepRegister;
    int FResultRegister = CellKernel::CountRuleRegister;
    unsigned FBirth = 0;
    unsigned FSurvival = 0;
};
