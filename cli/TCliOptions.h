#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// A command line that does not follow the usage; the tool prints the reason
// and the usage and exits with status 2.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the command line of tesserine-cli asks for.
struct TCliOptions {
    bool Help = false;
    std::string ModelFile;
    std::uint64_t Moves = 0;
    std::optional<std::string> SaveFile;
    // An animation recorded from loading on, as the window's "BeginAnimation".
    std::optional<std::string> GifFile;
    // The animation coded compact, as with the window's "Compact Animation".
    bool Compact = false;
    // How long each frame of the GIF shows, in milliseconds.
    std::optional<std::uint16_t> GifDelayMs;
    // One frame of the picture after the moves, as "Save to GIF..." alone.
    std::optional<std::string> StillFile;
    bool Stats = false;
    // A video of the picture at the start and after each move, as File >
    // Export Video... writes it, with its frame rate, lossless choice and
    // enlargement.
    std::optional<std::string> VideoFile;
    std::optional<int> FramesPerSecond;
    bool Lossless = false;
    std::optional<int> Scale;
    // The picture after the moves, as File > Export Picture... writes it.
    std::optional<std::string> PngFile;
    // The population from loading on, as File > Export Statistics... writes it.
    std::optional<std::string> CsvFile;
    // The share of Active cells of a random fill of the grid before the
    // moves, from 0 to 1; needs Seed.
    std::optional<double> FillDensity;
    // The seed of the random fill and of an Evolution model's draws.
    std::optional<std::uint64_t> Seed;
    // What the pattern becomes from the state after the moves, printed as
    // JSON, and the moves the search may make.
    bool Identify = false;
    std::optional<std::uint64_t> IdentifyMoves;
};

// Parses the arguments after the program name. Raises EUsageError for an
// unknown option, a missing or extra argument, a move count that is no
// non-negative decimal number, a model file whose extension names neither a
// kind of model nor a pattern format, --gif together with --still,
// --compact or --delay without --gif, a delay that is no number of
// milliseconds up to 65535, --fps, --lossless or --scale without --video, a
// video file whose extension or lossless choice the video writer refuses, a
// frame rate or scale out of the writer's range, a fill density that is no decimal number from 0
// to 1, a seed that is no non-negative decimal number below 2^64, --fill
// without --seed, --max-moves without --identify and --identify with --stats.
TCliOptions ParseCliOptions(std::span<const std::string_view> Arguments);

std::string_view CliUsage();
