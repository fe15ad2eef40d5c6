#include "EPatternError.h"
#include "PatternModel.h"
#include "PatternTestSupport.h"
#include "PlaintextPattern.h"
#include "RlePattern.h"
#include "TEvolution.h"

#include <gtest/gtest.h>

namespace {

enum class TFormat { Rle, Plaintext };

// A text that a reader refuses, and the exact message.
struct TErrorCase {
    const char* Name;
    TFormat Format;
    std::string Text;
    std::string Message;
};

const std::string TooLargeEnd = " cells (the limit is 4096 \u00d7 4096)";

std::string Lines(const std::string& Line, int Count) {
    std::string text;
    for (int index = 0; index < Count; ++index)
        text += Line + "\n";
    return text;
}

const std::vector<TErrorCase> ErrorCases = {
    {"OtherRule", TFormat::Rle, "x = 3, y = 3, rule = 345/2/4\n3o!",
     "Line 1: Unsupported rule \"345/2/4\""},
    {"KleinBottle", TFormat::Rle, "#N K\nx = 3, y = 3, rule = B3/S23:K10,10\n3o!",
     "Line 2: Unsupported rule \"B3/S23:K10,10\""},
    {"LongRuleCut", TFormat::Rle, "x = 1, y = 1, rule = " + std::string(60, 'B') + "\no!",
     "Line 1: Unsupported rule \"" + std::string(40, 'B') + "...\""},
    {"SizeNoNumber", TFormat::Rle, "x = abc, y = 3\n3o!",
     "Line 1: Invalid header value x = \"abc\""},
    {"NegativeSize", TFormat::Rle, "x = 3, y = -3\n3o!", "Line 1: Invalid header value y = \"-3\""},
    {"HeaderWithoutY", TFormat::Rle, "x = 3\n3o!", "Line 1: The header needs both x and y"},
    {"HeaderFieldWithoutValue", TFormat::Rle, "x 3, y = 3\n3o!",
     "Line 1: Invalid header field \"x 3\""},
    {"HugeHeader", TFormat::Rle, "x = 999999999, y = 3\n!",
     "Pattern too large: 999999999 \u00d7 3" + TooLargeEnd},
    {"HeaderPastTheLimit", TFormat::Rle, "x = 4096, y = 4097\n!",
     "Pattern too large: 4096 \u00d7 4097" + TooLargeEnd},
    {"RunPastTheLimit", TFormat::Rle, "x = 3, y = 3\n3o$4097o!",
     "Pattern too large: 4097 \u00d7 2" + TooLargeEnd},
    {"HugeRunCount", TFormat::Rle, "999999999999999999o!",
     "Pattern too large: 999999999999999999 \u00d7 1" + TooLargeEnd},
    {"HugeEmptyRun", TFormat::Rle, "o999999999999999999b!",
     "Pattern too large: 1000000000000000000 \u00d7 1" + TooLargeEnd},
    {"RowsPastTheLimit", TFormat::Rle, "o4096$o!",
     "Pattern too large: 1 \u00d7 4097" + TooLargeEnd},
    {"RunCountOverflow", TFormat::Rle, "#C\n1000000000000000000o!", "Line 2: Run count too large"},
    {"ZeroRunCount", TFormat::Rle, "0o!", "Line 1: A run count must be at least 1"},
    {"BadCharacter", TFormat::Rle, "x = 3, y = 3\nbo$2bo$3q!",
     "Line 2: Unexpected character \"q\""},
    {"ThirdState", TFormat::Rle, "x = 3, y = 1\n\n3C!", "Line 3: Unexpected character \"C\""},
    {"NonAsciiByte", TFormat::Rle, "x = 2, y = 1\no\xc3\xa9!", "Line 2: Unexpected byte 0xC3"},
    {"CountBeforeEnd", TFormat::Rle, "3o$2!", "Line 1: A run count without a state"},
    {"CountAtTextEnd", TFormat::Rle, "3o$\n2\n", "Line 2: A run count without a state"},
    {"PlaintextBadCharacter", TFormat::Plaintext, "!Name: x\n.O.\n.X.\n",
     "Line 3: Unexpected character \"X\""},
    {"PlaintextTab", TFormat::Plaintext, ".\tO\n", "Line 1: Unexpected byte 0x09"},
    {"PlaintextTooWide", TFormat::Plaintext, std::string(4097, '.') + "\nO\n",
     "Pattern too large: 4097 \u00d7 2" + TooLargeEnd},
    {"PlaintextTooTall", TFormat::Plaintext, Lines("O", 5000),
     "Pattern too large: 1 \u00d7 5000" + TooLargeEnd},
};

class PatternReadingError : public testing::TestWithParam<TErrorCase> {};

} // namespace

TEST_P(PatternReadingError, GivesTheExactMessage) {
    const TErrorCase& expected = GetParam();
    EXPECT_EQ(MessageOf([&] {
                  if (expected.Format == TFormat::Rle)
                      ReadRlePattern(expected.Text);
                  else
                      ReadPlaintextPattern(expected.Text);
              }),
              expected.Message);
}

INSTANTIATE_TEST_SUITE_P(Texts, PatternReadingError, testing::ValuesIn(ErrorCases),
                         [](const testing::TestParamInfo<TErrorCase>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST(PatternReadingError, AreStorageErrorsOfThePatternKind) {
    EXPECT_THROW(ReadRlePattern("x = 1, y = 1, rule = Life2\no!"), EPatternError);
    EXPECT_THROW(ReadRlePattern("5000o!"), EPatternTooLargeError);
}

TEST(PatternModelError, PatternLargerThanItsBoundedGrid) {
    const TPattern wide = ReadRlePattern("x = 40, y = 3, rule = B3/S23:P30,20\n40o!");
    EXPECT_EQ(MessageOf([&] { ModelOfPattern(wide); }),
              "Pattern too large: 40 \u00d7 3 cells (the limit is 30 \u00d7 20)");
    const TPattern huge = ReadRlePattern("x = 1, y = 1, rule = B3/S23:P5000,10\no!");
    EXPECT_EQ(MessageOf([&] { ModelOfPattern(huge); }),
              "Pattern too large: 5000 \u00d7 10" + TooLargeEnd);
}

TEST(PatternWritingError, FormsThatCannotHoldTheModel) {
    const TEvolution evolution;
    EXPECT_EQ(MessageOf([&] { RleTextOf(evolution); }),
              "An Evolution model cannot be written as an RLE pattern: its colonies have no RLE "
              "form");
    EXPECT_EQ(MessageOf([&] { PlaintextOf(evolution); }),
              "An Evolution model cannot be written as a plaintext pattern: its colonies have no "
              "plaintext form");
    const auto walled = ModelOfPicture(TModelKind::GameOfLife, {"O.", ".B"});
    EXPECT_EQ(MessageOf([&] { PlaintextOf(*walled); }),
              "A grid with walls cannot be written as a plaintext pattern, which has no wall "
              "state: save it as an RLE pattern (.rle)");
}
