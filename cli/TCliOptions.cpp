#include "TCliOptions.h"

#include "EVideoError.h"
#include "VideoLimits.h"
#include "TVideoFormat.h"

#include <charconv>
#include <set>

namespace {

std::uint64_t MoveCountOf(std::string_view Option, std::string_view Text) {
    std::uint64_t count = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), count);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
        throw EUsageError(std::string(Option).append(" needs a number of moves, not \"")
                              .append(Text)
                              .append("\""));
    return count;
}

std::uint64_t SeedOf(std::string_view Text) {
    std::uint64_t seed = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), seed);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size())
        throw EUsageError("--seed needs a number from 0 to 18446744073709551615, not \"" +
                          std::string(Text) + "\"");
    return seed;
}

double DensityOf(std::string_view Text) {
    double density = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), density,
                                              std::chars_format::fixed);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() ||
        !(density >= 0 && density <= 1))
        throw EUsageError("--fill needs a density from 0 to 1, not \"" + std::string(Text) + "\"");
    return density;
}

// A whole decimal number from Minimum to Maximum, or the usage error that
// Option needs one; Meaning says what it counts.
int BoundedNumberOf(std::string_view Option, std::string_view Text, int Minimum, int Maximum,
                    std::string_view Meaning) {
    int value = 0;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() ||
        value < Minimum || value > Maximum)
        throw EUsageError(std::string(Option)
                              .append(" needs a number of ")
                              .append(Meaning)
                              .append(" from ")
                              .append(std::to_string(Minimum))
                              .append(" to ")
                              .append(std::to_string(Maximum))
                              .append(", not \"")
                              .append(Text)
                              .append("\""));
    return value;
}

// A GIF holds a frame's delay in hundredths of a second; the recorder takes
// it in milliseconds of 16 bits.
constexpr int MaxGifDelayMs = 65535;

// Walks the arguments; an option that takes a value takes the next argument.
class TArgumentReader {
public:
    explicit TArgumentReader(std::span<const std::string_view> Arguments) : FArguments(Arguments) {}

    bool AtEnd() const { return FNext == FArguments.size(); }
    std::string_view Take() { return FArguments[FNext++]; }
    std::string_view TakeValueOf(std::string_view Option) {
        if (AtEnd())
            throw EUsageError(std::string(Option) + " needs a value");
        return Take();
    }

private:
    std::span<const std::string_view> FArguments;
    std::size_t FNext = 0;
};

void TakeArgument(std::string_view Argument, TArgumentReader& Reader, TCliOptions& Options) {
    if (Argument == "--help")
        Options.Help = true;
    else if (Argument == "--moves")
        Options.Moves = MoveCountOf(Argument, Reader.TakeValueOf(Argument));
    else if (Argument == "--identify")
        Options.Identify = true;
    else if (Argument == "--max-moves")
        Options.IdentifyMoves = MoveCountOf(Argument, Reader.TakeValueOf(Argument));
    else if (Argument == "--save")
        Options.SaveFile = std::string(Reader.TakeValueOf(Argument));
    else if (Argument == "--stats")
        Options.Stats = true;
    else if (Argument == "--gif")
        Options.GifFile = std::string(Reader.TakeValueOf(Argument));
    else if (Argument == "--delay")
        Options.GifDelayMs = std::uint16_t(
            BoundedNumberOf(Argument, Reader.TakeValueOf(Argument), 0, MaxGifDelayMs, "milliseconds"));
    else if (Argument == "--video")
        Options.VideoFile = std::string(Reader.TakeValueOf(Argument));
    else if (Argument == "--fps")
        Options.FramesPerSecond =
            BoundedNumberOf(Argument, Reader.TakeValueOf(Argument), VideoLimits::MinFramesPerSecond,
                            VideoLimits::MaxFramesPerSecond, "frames per second");
    else if (Argument == "--lossless")
        Options.Lossless = true;
    else if (Argument == "--scale")
        Options.Scale = BoundedNumberOf(Argument, Reader.TakeValueOf(Argument),
                                        VideoLimits::MinScale, VideoLimits::MaxScale, "times");
    else if (Argument == "--compact")
        Options.Compact = true;
    else if (Argument == "--still")
        Options.StillFile = std::string(Reader.TakeValueOf(Argument));
    else if (Argument == "--png")
        Options.PngFile = std::string(Reader.TakeValueOf(Argument));
    else if (Argument == "--csv")
        Options.CsvFile = std::string(Reader.TakeValueOf(Argument));
    else if (Argument == "--fill")
        Options.FillDensity = DensityOf(Reader.TakeValueOf(Argument));
    else if (Argument == "--seed")
        Options.Seed = SeedOf(Reader.TakeValueOf(Argument));
    else if (Argument.starts_with("--"))
        throw EUsageError("unknown option " + std::string(Argument));
    else if (!Options.ModelFile.empty())
        throw EUsageError("only one model file can be given");
    else
        Options.ModelFile = Argument;
}

// A second value would silently replace the first, so an option given twice
// is refused rather than guessed at.
void CheckGivenOnce(std::string_view Argument, std::set<std::string_view>& Given) {
    if (Argument.starts_with("--") && !Given.insert(Argument).second)
        throw EUsageError(std::string(Argument) + " can be given only once");
}

// The video options, and a file the writer would refuse, are told before any
// move is made.
void CheckVideoOptions(const TCliOptions& Options) {
    if (!Options.VideoFile) {
        if (Options.FramesPerSecond)
            throw EUsageError("--fps needs --video");
        if (Options.Lossless)
            throw EUsageError("--lossless needs --video");
        if (Options.Scale)
            throw EUsageError("--scale needs --video");
        return;
    }
    try {
        VideoFormatFor(*Options.VideoFile, Options.Lossless);
    } catch (const EVideoError& error) {
        throw EUsageError(std::string("--video: ").append(error.what()));
    }
}

} // namespace

TCliOptions ParseCliOptions(std::span<const std::string_view> Arguments) {
    TCliOptions options;
    TArgumentReader reader(Arguments);
    std::set<std::string_view> given;
    while (!reader.AtEnd()) {
        const std::string_view argument = reader.Take();
        CheckGivenOnce(argument, given);
        TakeArgument(argument, reader, options);
    }
    if (options.Help)
        return options;
    if (options.ModelFile.empty())
        throw EUsageError("no model file given");
    if (options.GifFile && options.StillFile)
        throw EUsageError("--gif and --still cannot be given together");
    if (options.Compact && !options.GifFile)
        throw EUsageError("--compact needs --gif");
    if (options.GifDelayMs && !options.GifFile)
        throw EUsageError("--delay needs --gif");
    CheckVideoOptions(options);
    if (options.FillDensity && !options.Seed)
        throw EUsageError("--fill needs --seed N, so that the same arguments give the same grid");
    if (options.IdentifyMoves && !options.Identify)
        throw EUsageError("--max-moves needs --identify");
    if (options.Identify && options.Stats)
        throw EUsageError("--identify and --stats cannot be given together");
    return options;
}

std::string_view CliUsage() {
    return "Usage: tesserine-cli MODEL [--moves N] [--save FILE] [--gif FILE | --still FILE] "
           "[--stats]\n"
           "                    [--compact] [--delay MS] [--png FILE] [--csv FILE]\n"
           "                    [--video FILE [--fps F] [--lossless] [--scale K]]\n"
           "                    [--fill DENSITY --seed N | --seed N] [--identify [--max-moves N]]\n"
           "\n"
           "Reads the model file MODEL (.tsn Tesserine, .evo Evolution, .gl Game of Life,\n"
           "or a Life pattern: .rle RLE, .cells plaintext, .lif or .life Life 1.05/1.06,\n"
           ".mc macrocell, .mcl MCell, each also gzip-compressed with .gz added; in any\n"
           "letter case), makes its grid the first state and runs its rule.\n"
           "\n"
           "  --moves N     make N moves of the model's rule (default 0)\n"
           "  --save FILE   write the model to FILE after the moves (a FILE ending in .rle,\n"
           "                .cells, .lif, .life, .mc or .mcl as a Life pattern, with .gz\n"
           "                added gzip-compressed)\n"
           "  --gif FILE    write an animated GIF: the picture after loading, then one\n"
           "                frame per redraw during the moves (an Evolution move\n"
           "                redraws twice), one second each unless --delay is given\n"
           "  --compact     with --gif: store in each frame after the first only what\n"
           "                changed since the frame before (the same animation, smaller)\n"
           "  --delay MS    with --gif: show each frame MS milliseconds (default 1000)\n"
           "  --still FILE  write a GIF of the picture after the moves\n"
           "  --stats       after loading and after each move, print the move counter, a tab\n"
           "                and the Active Pixels counter (for an Evolution model, the\n"
           "                colony statistics)\n"
           "  --png FILE    write the picture after the moves as a PNG\n"
           "  --video FILE  write a video of the picture after loading and after each\n"
           "                move (MOVES + 1 frames): .mp4 as H.264, .webm as VP9, .mkv as\n"
           "                H.264 in Matroska\n"
           "  --fps F       with --video: F frames per second, from 1 to 120 (default 10)\n"
           "  --lossless    with --video: frames equal to the picture pixel for pixel\n"
           "                (H.264 in RGB; .mp4 or .mkv only; not every player shows it)\n"
           "  --scale K     with --video: each pixel of the picture K x K pixels, from 1 to\n"
           "                16 (default 1)\n"
           "  --csv FILE    write the population after loading and after each move as\n"
           "                CSV: the move, then the Active Pixels (for an Evolution\n"
           "                model, the number of colonies and of colony cells)\n"
           "  --fill DENSITY  before the moves, fill the grid at random (walls stay):\n"
           "                each cell Active with the chance DENSITY, from 0 to 1 (e.g.\n"
           "                0.35), Empty otherwise; the filled grid is the first state\n"
           "  --seed N      the seed of --fill and of an Evolution model's draws, so the\n"
           "                same arguments give the same output (by default an\n"
           "                Evolution model draws from the clock)\n"
           "  --identify    after the moves, find what the pattern becomes and print it\n"
           "                as one JSON object: result (dies, still life, oscillator,\n"
           "                spaceship or no repeat), period, dx, dy, speed, from_move,\n"
           "                population {min, max, mean}, box {width, height}, mod, heat\n"
           "                and apgcode (empty when none); for Tesserine and Game of\n"
           "                Life models, periods up to 16384\n"
           "  --max-moves N with --identify: look at most N moves ahead (default 100000)\n"
           "  --help        print this help\n"
           "\n"
           "Exit status: 0 done, 1 a file could not be read or written (the message goes\n"
           "to standard error), 2 the command line does not follow this usage.\n";
}
