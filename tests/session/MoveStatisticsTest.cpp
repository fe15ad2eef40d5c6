#include "PngPicture.h"
#include "TBitmap.h"
#include "TEvolution.h"
#include "TGameOfLife.h"
#include "TMoveStatistics.h"
#include "TTesserine.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// A blinker on a 5 x 5 Game of Life grid: three Active cells at every move.
void PlaceBlinker(TMatrixManager& Model) {
    Model.SetRows(5);
    Model.SetColumns(5);
    for (int col = 1; col <= 3; ++col)
        Model.SetCellCode(2, col, ccActive);
    Model.SetFirstMatrix(Model.PixelsMatrix());
}

TEST(MoveStatistics, FollowsMovesStepsBackRestartsAndEdits) {
    TTesserine model;
    model.SetRows(7);
    model.SetColumns(7);
    model.SetCellCode(3, 3, ccActive);
    model.SetFirstMatrix(model.PixelsMatrix());
    TMoveStatistics statistics(model);
    EXPECT_EQ(statistics.Generation(), 0);
    EXPECT_EQ(statistics.ColumnNames(), std::vector<std::string>{"Active Pixels"});

    model.DoMove();
    statistics.Moved(model);
    model.DoMove();
    statistics.Moved(model);
    EXPECT_EQ(statistics.Csv(), "Move,Active Pixels\n0,1\n1,8\n2,8\n");

    model.MoveBack();
    statistics.SteppedBack(model);
    EXPECT_EQ(statistics.Generation(), 1);
    model.SetCellCode(0, 0, ccActive);
    statistics.Edited(model);
    EXPECT_EQ(statistics.Csv(), "Move,Active Pixels\n0,1\n1,9\n");

    model.ClearMatrix(false);
    statistics.Restarted(model);
    EXPECT_EQ(statistics.Csv(), "Move,Active Pixels\n0,0\n");
    // The first generation stays however often Back is pressed.
    statistics.SteppedBack(model);
    EXPECT_EQ(statistics.Generation(), 0);
}

// A Game of Life model keeps its Moves counter at 0; the generation counts on.
TEST(MoveStatistics, CountsTheGenerationsOfAGameOfLifeModel) {
    TGameOfLife model;
    PlaceBlinker(model);
    TMoveStatistics statistics(model);
    for (int move = 0; move < 4; ++move) {
        model.DoMove();
        statistics.Moved(model);
    }
    EXPECT_EQ(model.MoveCount(), 0);
    EXPECT_EQ(statistics.Generation(), 4);
    EXPECT_EQ(statistics.Value(4, 0), 3);
}

TEST(MoveStatistics, CountsColoniesAndTheirCellsForEvolution) {
    TEvolution model;
    model.SetRows(9);
    model.SetColumns(9);
    std::mt19937 generator(5);
    model.SetRandomSource([&generator](std::uint32_t Limit) { return generator() % Limit; });
    TMoveStatistics statistics(model);
    ASSERT_EQ(statistics.ColumnNames(), (std::vector<std::string>{"Colonies", "Colony cells"}));
    for (int move = 0; move < 6; ++move) {
        model.DoMove();
        statistics.Moved(model);
    }
    int cells = 0;
    for (const auto& colony : model.Colonies())
        cells += colony->CellCount();
    EXPECT_EQ(statistics.Value(6, 0), int(model.Colonies().size()));
    EXPECT_EQ(statistics.Value(6, 1), cells);
    EXPECT_GT(cells, 0);
    EXPECT_EQ(statistics.Csv().substr(0, 32), "Move,Colonies,Colony cells\n0,0,0");
}

TEST(MoveStatistics, SavesTheCsvFile) {
    TGameOfLife model;
    PlaceBlinker(model);
    TMoveStatistics statistics(model);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("statistics-" + std::to_string(::getpid()) + ".csv");
    statistics.SaveCsv(file.string());
    std::ifstream input(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Move,Active Pixels\n0,3\n");
    std::filesystem::remove(file);
}

std::uint32_t BigEndianAt(const std::string& Bytes, std::size_t Offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < 4; ++index)
        value = (value << 8) | std::uint8_t(Bytes[Offset + index]);
    return value;
}

// The file's layout, its chunk CRCs and its rows, read back with zlib; the
// command-line tests decode such files with ImageMagick as well.
TEST(PngPicture, HoldsThePictureRowsUnfilteredBehindValidChunks) {
    TBitmap picture(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetPixel(x, y, TRgb{std::uint8_t(x * 50), std::uint8_t(y * 100), 7});
    const std::string file = EncodePng(picture);
    ASSERT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(BigEndianAt(file, 8), 13u);
    EXPECT_EQ(file.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndianAt(file, 16), 5u);
    EXPECT_EQ(BigEndianAt(file, 20), 3u);
    EXPECT_EQ(file.substr(24, 5), std::string("\x08\x02\x00\x00\x00", 5));
    std::string data;
    for (std::size_t offset = 8; offset < file.size();) {
        const std::uint32_t length = BigEndianAt(file, offset);
        const std::string type = file.substr(offset + 4, 4);
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + offset + 4), length + 4);
        EXPECT_EQ(BigEndianAt(file, offset + 8 + length), crc) << type;
        if (type == "IDAT")
            data += file.substr(offset + 8, length);
        offset += 12 + length;
        if (type == "IEND") {
            EXPECT_EQ(offset, file.size());
        }
    }
    std::vector<Bytef> rows(3 * (1 + 5 * 3));
    uLongf rowsSize = uLongf(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &rowsSize, reinterpret_cast<const Bytef*>(data.data()),
                         uLong(data.size())),
              Z_OK);
    ASSERT_EQ(rowsSize, rows.size());
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(rows[std::size_t(y) * 16], 0);
        for (int x = 0; x < 5; ++x) {
            const Bytef* pixel = &rows[std::size_t(y) * 16 + 1 + std::size_t(x) * 3];
            EXPECT_EQ(pixel[0], x * 50);
            EXPECT_EQ(pixel[1], y * 100);
            EXPECT_EQ(pixel[2], 7);
        }
    }
}

TEST(PngPicture, RefusesAPictureWithoutPixels) {
    EXPECT_THROW(
        {
            try {
                EncodePng(TBitmap(0, 4));
            } catch (const EPngError& error) {
                EXPECT_STREQ(error.what(), "The picture has no pixels to save");
                throw;
            }
        },
        EPngError);
}

} // namespace
