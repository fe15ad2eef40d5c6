#include "MacrocellPattern.h"

#include "EPatternError.h"
#include "PatternRule.h"
#include "PatternTextPieces.h"
#include "TCellBox.h"
#include "TTextLines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view Header = "[M2]";
constexpr int LeafLevel = 3;
constexpr int LeafSide = 8;
// A square of 2^62 cells across still has every coordinate, and the width
// of every box in it, within 64 bits.
constexpr int MaxLevel = 62;

// The live cells' box within a node, from its top left cell; empty when
// Right < Left.
struct TExtent {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = -1;
    std::int64_t Bottom = -1;

    bool IsEmpty() const { return Right < Left; }
    void Add(const TExtent& Other, std::int64_t X, std::int64_t Y) {
        if (Other.IsEmpty())
            return;
        const TExtent moved{Other.Left + X, Other.Top + Y, Other.Right + X, Other.Bottom + Y};
        if (IsEmpty()) {
            *this = moved;
            return;
        }
        Left = std::min(Left, moved.Left);
        Top = std::min(Top, moved.Top);
        Right = std::max(Right, moved.Right);
        Bottom = std::max(Bottom, moved.Bottom);
    }
};

// A leaf holds its cells, row after row, one bit each; a node above holds
// the numbers of its quarters (0 for an empty one): nw, ne, sw, se.
struct TNode {
    int Level = LeafLevel;
    std::uint64_t LeafCells = 0;
    std::array<std::size_t, 4> Quarters{};
    TExtent Extent;
};

std::int64_t SideOf(int Level) {
    return std::int64_t(1) << Level;
}

// Reads one macrocell text; see MacrocellPattern.h.
class TMacrocellReader {
public:
    explicit TMacrocellReader(std::string_view Text) : FLines(Text) {}
    TPattern Read();

private:
    void TakeHeader();
    void TakeTagLine(std::string_view Line);
    void TakeLeaf(std::string_view Line);
    void TakeNode(std::string_view Line);
    std::int64_t TakeNumber(std::string_view& Rest, std::int64_t Max) const;
    TCellBox PatternBox() const;
    void PlaceCells(const TCellBox& Box, std::size_t Node, std::int64_t X, std::int64_t Y);
    [[noreturn]] void Raise(const std::string& Reason) const;

    TTextLines FLines;
    TPattern FPattern;
    std::vector<TNode> FNodes;
};

TPattern TMacrocellReader::Read() {
    TakeHeader();
    std::string_view line;
    while (FLines.Next(line)) {
        if (line.starts_with('#'))
            TakeTagLine(line);
        else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())))
            TakeNode(line);
        else if (!Trimmed(line).empty())
            TakeLeaf(Trimmed(line));
    }
    const TCellBox box = PatternBox();
    box.SizePattern(FPattern);
    if (!FNodes.empty()) {
        const std::int64_t rootCorner = -SideOf(FNodes.back().Level) / 2;
        PlaceCells(box, FNodes.size(), rootCorner, rootCorner);
    }
    return std::move(FPattern);
}

void TMacrocellReader::TakeHeader() {
    std::string_view line;
    FLines.Next(line);
    if (!Trimmed(line).starts_with(Header))
        Raise("A macrocell pattern begins with \"[M2]\"");
}

void TMacrocellReader::TakeTagLine(std::string_view Line) {
    if (Line.size() < 2)
        return;
    const char tag = Line[1];
    const std::string_view text = CommentAfterTag(Line, 2);
    if (tag == 'N') {
        if (const std::optional<std::string> excess = FPattern.SetCaption(std::string(text)))
            Raise(*excess);
    } else if (tag == 'C' || tag == 'D') {
        if (const std::optional<std::string> excess = FPattern.AddComment(std::string(text)))
            Raise(*excess);
    } else if (tag == 'R') {
        const std::optional<TPatternRule> rule = ParsePatternRule(Trimmed(text));
        if (!rule)
            Raise("Unsupported rule " + QuotedExcerpt(Trimmed(text)));
        FPattern.TakeRule(*rule);
    }
}

void TMacrocellReader::TakeLeaf(std::string_view Line) {
    TNode leaf;
    int row = 0;
    int col = 0;
    for (const char character : Line) {
        if (character == '$') {
            ++row;
            col = 0;
            continue;
        }
        if (character != '.' && character != '*')
            Raise(UnexpectedCharacterReason(character));
        if (row >= LeafSide || col >= LeafSide)
            Raise("A leaf holds 8 × 8 cells");
        if (character == '*') {
            leaf.LeafCells |= std::uint64_t(1) << (row * LeafSide + col);
            leaf.Extent.Add(TExtent{0, 0, 0, 0}, col, row);
        }
        ++col;
    }
    FNodes.push_back(leaf);
}

void TMacrocellReader::TakeNode(std::string_view Line) {
    TNode node;
    node.Level = int(TakeNumber(Line, MaxLevel));
    if (node.Level <= LeafLevel)
        Raise("Unsupported node level " + std::to_string(node.Level) +
              " (only two-state patterns with 8 × 8 leaves are read)");
    const std::int64_t half = SideOf(node.Level) / 2;
    for (std::size_t quarter = 0; quarter < node.Quarters.size(); ++quarter) {
        const auto index = std::size_t(TakeNumber(Line, std::int64_t(FNodes.size())));
        node.Quarters[quarter] = index;
        if (index == 0)
            continue;
        const TNode& child = FNodes[index - 1];
        if (child.Level != node.Level - 1)
            Raise("Node " + std::to_string(index) + " is not of level " +
                  std::to_string(node.Level - 1));
        node.Extent.Add(child.Extent, quarter % 2 == 0 ? 0 : half, quarter < 2 ? 0 : half);
    }
    if (!Trimmed(Line).empty())
        Raise("Invalid node " + QuotedExcerpt(Trimmed(Line)));
    FNodes.push_back(node);
}

std::int64_t TMacrocellReader::TakeNumber(std::string_view& Rest, std::int64_t Max) const {
    Rest = Trimmed(Rest);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(Rest.data(), Rest.data() + Rest.size(), value);
    const std::string_view number = Rest.substr(0, std::size_t(end - Rest.data()));
    if (error != std::errc() || value < 0 || value > Max ||
        (end != Rest.data() + Rest.size() && *end != ' ' && *end != '\t'))
        Raise("Invalid node number " + QuotedExcerpt(Rest.substr(0, Rest.find_first_of(" \t"))));
    Rest.remove_prefix(number.size());
    return value;
}

// The live cells' box, widened to the grid in each direction that the rule
// bounds, where the grid's first cell is at −size div 2.
TCellBox TMacrocellReader::PatternBox() const {
    TCellBox box;
    if (!FNodes.empty() && !FNodes.back().Extent.IsEmpty()) {
        const TExtent& extent = FNodes.back().Extent;
        const std::int64_t corner = -SideOf(FNodes.back().Level) / 2;
        box.Add(corner + extent.Left, corner + extent.Top);
        box.Add(corner + extent.Right, corner + extent.Bottom);
    }
    if (const std::optional<int> columns = FPattern.GridColumns) {
        box.Add(-(*columns / 2), box.Top());
        box.Add(*columns - *columns / 2 - 1, box.Top());
    }
    if (const std::optional<int> rows = FPattern.GridRows) {
        box.Add(box.Left(), -(*rows / 2));
        box.Add(box.Left(), *rows - *rows / 2 - 1);
    }
    return box;
}

// Node counts from 1; only quarters with live cells are visited, so the
// walk follows the live area however large the tree.
void TMacrocellReader::PlaceCells(const TCellBox& Box, std::size_t Node, std::int64_t X,
                                  std::int64_t Y) {
    const TNode& node = FNodes[Node - 1];
    if (node.Extent.IsEmpty())
        return;
    if (node.Level == LeafLevel) {
        for (int bit = 0; bit < LeafSide * LeafSide; ++bit)
            if ((node.LeafCells >> bit) & 1)
                Box.SetActive(FPattern, X + bit % LeafSide, Y + bit / LeafSide);
        return;
    }
    const std::int64_t half = SideOf(node.Level) / 2;
    for (std::size_t quarter = 0; quarter < node.Quarters.size(); ++quarter)
        if (node.Quarters[quarter] != 0)
            PlaceCells(Box, node.Quarters[quarter], X + (quarter % 2 == 0 ? 0 : half),
                       Y + (quarter < 2 ? 0 : half));
}

void TMacrocellReader::Raise(const std::string& Reason) const {
    throw EPatternError(FLines.LineNumber(), Reason);
}

} // namespace

TPattern ReadMacrocellPattern(std::string_view Text) {
    return TMacrocellReader(Text).Read();
}
