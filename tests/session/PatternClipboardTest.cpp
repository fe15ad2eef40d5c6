#include "PatternClipboard.h"
#include "RlePattern.h"

#include "EPatternError.h"
#include "EStorageError.h"
#include "EngineLimits.h"
#include "TCellCode.h"
#include "TMatrixManager.h"
#include "TModelKind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PatternClipboard, TellsRleFromPlaintext) {
    const std::pair<const char*, bool> cases[] = {
        {"x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", true},
        {"  x=3,y=1\r\n3o\r\n", true},
        {"#N Glider\nbo$2bo$3o!", true},
        {"bo$2bo$\n3o!  \n", true},
        {"!Name: Glider\n.O\n..O\nOOO\n", false},
        {"!\n.O.\n", false},
        {"OOO\n", false},
        {"", false},
    };
    for (const auto& [text, isRle] : cases)
        EXPECT_EQ(LooksLikeRle(text), isRle) << text;
}

TEST(PatternClipboard, CopiedTextPastesAsTheSameGrid) {
    const std::unique_ptr<TMatrixManager> copied =
        ModelOfPatternText("x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n");
    copied->SetCellCode(0, 0, ccActive);
    const std::unique_ptr<TMatrixManager> pasted =
        ModelOfPatternText(PatternClipboardText(*copied));
    EXPECT_EQ(KindOf(*pasted), TModelKind::GameOfLife);
    EXPECT_EQ(pasted->PixelsMatrix(), copied->PixelsMatrix());
    EXPECT_EQ(pasted->FirstMatrix(), pasted->PixelsMatrix());
}

TEST(PatternClipboard, PlaintextPastesAsAGameOfLifeModel) {
    const std::unique_ptr<TMatrixManager> model = ModelOfPatternText("!Name: Blinker\nOOO\n");
    EXPECT_EQ(KindOf(*model), TModelKind::GameOfLife);
    EXPECT_EQ(model->Caption(), "Blinker");
    EXPECT_EQ(model->ActivePixelsCount(), 3);
}

TEST(PatternClipboard, EveryTextFormatPastes) {
    const std::pair<const char*, int> cases[] = {
        {"#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n", 5},
        {"#Life 1.05\n#P -1 -1\n.*\n..*\n***\n", 5},
        {"[M2] (golly 4.2)\n.*$..*$***$\n4 1 0 0 0\n", 5},
        {"#MCell 4.20\n#GAME Life\n#RULE 23/3\n#L .A$2.A$3A\n", 5},
        {"x = 3, y = 1\n3o!\n", 3},
        {"OO\n", 2},
    };
    for (const auto& [text, cells] : cases)
        EXPECT_EQ(ModelOfPatternText(text)->ActivePixelsCount(), cells) << text;
}

// A text longer than a file may be is refused before it is read, even one
// with a pattern at its start.
TEST(PatternClipboard, TextLongerThanAFileMayBeIsRefused) {
    std::string text = "x = 3, y = 1\n3o!\n";
    text.resize(EngineLimits::MaxModelFileBytes, ' ');
    EXPECT_EQ(ModelOfPatternText(text)->ActivePixelsCount(), 3);
    text.push_back(' ');
    try {
        ModelOfPatternText(text);
        FAIL() << "text past the limit pasted";
    } catch (const EStorageError& error) {
        EXPECT_STREQ(error.what(),
                     "The clipboard text is too large (the limit is 67108864 bytes).");
    }
}

TEST(PatternClipboard, TextWithoutAPatternIsRefused) {
    try {
        ModelOfPatternText(" \r\n\t");
        FAIL() << "blank text pasted";
    } catch (const EStorageError& error) {
        EXPECT_STREQ(error.what(), "The clipboard holds no pattern.");
    }
    EXPECT_THROW(ModelOfPatternText("Dear diary,\n"), EPatternError);
}

TEST(PatternClipboard, AnEvolutionModelHasNoPatternText) {
    EXPECT_THROW(PatternClipboardText(*CreateModel(TModelKind::Evolution)), EPatternWriteError);
}

} // namespace
