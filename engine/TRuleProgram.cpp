#include "TRuleProgram.h"

#include "TDecisionDiagram.h"

#include <array>
#include <bit>
#include <map>

namespace {

using CellKernel::TProgramStep;
using CellKernel::TStepOperation;
using TRegisterIndex = std::uint16_t;

constexpr unsigned BlockCount = 512;
constexpr unsigned Centre = 0x10;
constexpr std::array<TRegisterIndex, 8> NeighbourCells = {8, 7, 6, 5, 3, 2, 1, 0};

// Steps appended one by one, each into a register of its own.
class TStepWriter {
public:
    explicit TStepWriter(std::vector<TProgramStep>& Steps) : FSteps(Steps) {}

    TRegisterIndex Write(TStepOperation Operation, TRegisterIndex A, TRegisterIndex B,
                         TRegisterIndex C = 0) {
        const auto target = TRegisterIndex(CellKernel::FirstStepRegister + FSteps.size());
        FSteps.push_back({Operation, target, A, B, C});
        return target;
    }

    TRegisterIndex AnyOf(const std::vector<TRegisterIndex>& Registers) {
        TRegisterIndex any = Registers.front();
        for (std::size_t index = 1; index < Registers.size(); ++index)
            any = Write(TStepOperation::Or, any, Registers[index]);
        return any;
    }

    int RegisterCount() const { return int(CellKernel::FirstStepRegister + FSteps.size()); }

private:
    std::vector<TProgramStep>& FSteps;
};

// The Counted form. Products of cells share their common beginnings, and
// each Empty-cell literal is made once.
class TCountedBuilder {
public:
    TCountedBuilder(const std::array<bool, BlockCount>& Table, std::vector<TProgramStep>& Steps)
        : FTable(Table), FWriter(Steps) {}

    // The result register; Birth and Survival get the counts corrected.
    TRegisterIndex Build(unsigned& Birth, unsigned& Survival) {
        std::vector<TRegisterIndex> corrections;
        for (const bool alive : {false, true})
            for (int count = 0; count <= 8; ++count) {
                std::vector<unsigned> blocks[2];
                for (unsigned neighbours = 0; neighbours < 256; ++neighbours)
                    if (std::popcount(neighbours) == count) {
                        const unsigned block = BlockOf(neighbours) | (alive ? Centre : 0);
                        blocks[FTable[block] ? 1 : 0].push_back(block);
                    }
                const bool counted = blocks[1].size() > blocks[0].size();
                (alive ? Survival : Birth) |= counted ? 1u << count : 0;
                const std::vector<unsigned>& exceptions = blocks[counted ? 0 : 1];
                if (!exceptions.empty())
                    corrections.push_back(Correction(exceptions, count, alive));
            }
        if (corrections.empty())
            return CellKernel::CountRuleRegister;
        return FWriter.Write(TStepOperation::Xor, CellKernel::CountRuleRegister,
                             FWriter.AnyOf(corrections));
    }

private:
    static unsigned BlockOf(unsigned Neighbours) {
        unsigned block = 0;
        for (std::size_t bit = 0; bit < NeighbourCells.size(); ++bit)
            if (((Neighbours >> bit) & 1) != 0)
                block |= 1u << NeighbourCells[bit];
        return block;
    }

    // All ones in the lanes of cells with Count neighbours, in the given
    // state, whose block is one of Blocks.
    TRegisterIndex Correction(const std::vector<unsigned>& Blocks, int Count, bool Alive) {
        std::vector<TRegisterIndex> products;
        for (const unsigned block : Blocks)
            products.push_back(Product(block, Count));
        const TRegisterIndex any = FWriter.AnyOf(products);
        const TRegisterIndex counted = FWriter.Write(TStepOperation::And, any, CountIs(Count));
        return FWriter.Write(Alive ? TStepOperation::And : TStepOperation::AndNot, counted,
                             TRegisterIndex(4));
    }

    // The block among those of Count neighbours: its Active neighbours all
    // Active, or where fewer, its Empty ones all Empty.
    TRegisterIndex Product(unsigned Block, int Count) {
        const bool byEmpty = Count > 4;
        std::vector<TRegisterIndex> literals;
        for (const TRegisterIndex cell : NeighbourCells)
            if ((((Block >> cell) & 1) != 0) != byEmpty)
                literals.push_back(byEmpty ? EmptyLiteral(cell) : cell);
        TRegisterIndex product = literals.front();
        std::vector<TRegisterIndex> prefix{product};
        for (std::size_t index = 1; index < literals.size(); ++index) {
            prefix.push_back(literals[index]);
            const auto known = FProducts.find(prefix);
            if (known != FProducts.end()) {
                product = known->second;
                continue;
            }
            product = FWriter.Write(TStepOperation::And, product, literals[index]);
            FProducts.emplace(prefix, product);
        }
        return product;
    }

    TRegisterIndex EmptyLiteral(TRegisterIndex Cell) {
        const auto known = FEmpty.find(Cell);
        if (known != FEmpty.end())
            return known->second;
        const TRegisterIndex literal =
            FWriter.Write(TStepOperation::AndNot, CellKernel::ActiveRegister, Cell);
        FEmpty.emplace(Cell, literal);
        return literal;
    }

    // All ones where the neighbour count is Count (1 to 7): its three low
    // digits match, which a count of eight (digits 000) never does.
    TRegisterIndex CountIs(int Count) {
        const auto known = FCountIs.find(Count);
        if (known != FCountIs.end())
            return known->second;
        const TRegisterIndex digits[3] = {CellKernel::OnesRegister, CellKernel::TwosRegister,
                                          CellKernel::FoursRegister};
        // Counts 1 to 7 have a set digit to begin from.
        const int first = std::countr_zero(unsigned(Count));
        TRegisterIndex match = digits[first];
        for (int digit = first + 1; digit < 3; ++digit)
            if (((Count >> digit) & 1) != 0)
                match = FWriter.Write(TStepOperation::And, match, digits[digit]);
        for (int digit = 0; digit < 3; ++digit)
            if (((Count >> digit) & 1) == 0)
                match = FWriter.Write(TStepOperation::AndNot, match, digits[digit]);
        FCountIs.emplace(Count, match);
        return match;
    }

    const std::array<bool, BlockCount>& FTable;
    TStepWriter FWriter;
    std::map<std::vector<TRegisterIndex>, TRegisterIndex> FProducts;
    std::map<TRegisterIndex, TRegisterIndex> FEmpty;
    std::map<int, TRegisterIndex> FCountIs;
};

// The Diagram form: a selection a node, where a node that only copies or
// masks a cell takes a cheaper step or none.
TRegisterIndex WriteDiagram(const TDecisionDiagram& Diagram, std::vector<TProgramStep>& Steps) {
    TStepWriter writer(Steps);
    std::vector<TRegisterIndex> registers = {CellKernel::EmptyRegister, CellKernel::ActiveRegister};
    const TRegisterIndex empty = CellKernel::EmptyRegister;
    const TRegisterIndex active = CellKernel::ActiveRegister;
    for (std::size_t index = 2; index < Diagram.Nodes().size(); ++index) {
        const CellKernel::TDecisionNode& node = Diagram.Nodes()[index];
        const TRegisterIndex cell = node.Cell;
        const TRegisterIndex ifClear = registers[node.IfClear];
        const TRegisterIndex ifSet = registers[node.IfSet];
        if (ifClear == ifSet)
            registers.push_back(ifClear);
        else if (ifClear == empty && ifSet == active)
            registers.push_back(cell);
        else if (ifClear == empty)
            registers.push_back(writer.Write(TStepOperation::And, ifSet, cell));
        else if (ifSet == empty)
            registers.push_back(writer.Write(TStepOperation::AndNot, ifClear, cell));
        else if (ifSet == active)
            registers.push_back(writer.Write(TStepOperation::Or, ifClear, cell));
        else
            registers.push_back(writer.Write(TStepOperation::Select, ifClear, ifSet, cell));
    }
    return registers.back();
}

// What a step costs against another, in the kernel's time: a selection
// reads three registers where the other steps read two, and the Counted
// form first counts the neighbours.
constexpr double SelectionCost = 1.3;
constexpr int CountingCost = 12;

double CostOf(const std::vector<TProgramStep>& Steps, bool Counted) {
    double cost = Counted ? CountingCost : 0;
    for (const TProgramStep& step : Steps)
        cost += step.Operation == TStepOperation::Select ? SelectionCost : 1;
    return cost;
}

} // namespace

TRuleProgram::TRuleProgram(const std::function<bool(unsigned Block)>& NextState, TForm Form) {
    std::array<bool, BlockCount> table{};
    for (unsigned block = 0; block < BlockCount; ++block)
        table[block] = NextState(block);
    std::vector<TProgramStep> counted;
    unsigned birth = 0;
    unsigned survival = 0;
    TRegisterIndex countedResult = 0;
    if (Form != TForm::Diagram)
        countedResult = TCountedBuilder(table, counted).Build(birth, survival);
    std::vector<TProgramStep> diagram;
    TRegisterIndex diagramResult = 0;
    if (Form != TForm::Counted)
        diagramResult = WriteDiagram(
            TDecisionDiagram([&table](unsigned Block) { return table[Block]; }), diagram);
    const bool takesCounted =
        Form == TForm::Counted ||
        (Form == TForm::Cheapest && CostOf(counted, true) <= CostOf(diagram, false) &&
         int(CellKernel::FirstStepRegister + counted.size()) <= CellKernel::MaxRegisters);
    FForm = takesCounted ? TForm::Counted : TForm::Diagram;
    FSteps = takesCounted ? std::move(counted) : std::move(diagram);
    FResultRegister = takesCounted ? countedResult : diagramResult;
    FRegisterCount = int(CellKernel::FirstStepRegister + FSteps.size());
    FBirth = takesCounted ? birth : 0;
    FSurvival = takesCounted ? survival : 0;
}

unsigned TRuleProgram::InputRegisters() const {
    unsigned read = 0;
    const auto mark = [&read](int Register) {
        if (Register < CellKernel::FirstStepRegister)
            read |= 1u << Register;
    };
    for (const CellKernel::TProgramStep& step : FSteps) {
        mark(step.A);
        mark(step.B);
        if (step.Operation == CellKernel::TStepOperation::Select)
            mark(step.C);
    }
    mark(FResultRegister);
    return read;
}
