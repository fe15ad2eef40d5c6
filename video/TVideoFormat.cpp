#include "TVideoFormat.h"

#include "EVideoError.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

// A cellular automaton is a picture of sharp edges in a few flat colours,
// which the usual settings of a lossy encoder smear: "animation" tuning
// keeps edges and flat areas, and a constant quality of 12, on frames from
// TSharpYuvConverter, keeps every frame, the first one too, above 30 dB
// against the picture (31.6 dB at worst on a soup of one-pixel cells). The
// deblocking filter is off: it blurs the one-pixel grid lines into the
// cells beside them (28 to 30 dB on a grid of large cells, 34 without).
// The "veryfast" preset encodes a frame in about the time the GIF recorder
// reduces one.
const TVideoFormat H264{"", "libx264", "yuv420p", true,
                        {{"preset", "veryfast"},
                         {"tune", "animation"},
                         {"crf", "12"},
                         {"x264-params", "no-deblock=1"}}};
// Quantiser 0 in RGB is exact; the H.264 High 4:4:4 profile codes the
// frames with motion prediction, which an animation mostly consists of.
const TVideoFormat H264Lossless{"", "libx264rgb", "rgb24", false,
                                {{"preset", "veryfast"}, {"qp", "0"}}};
// VP9 at constant quality (no bit rate target), 15 for the same margin;
// "good" at speed 4 with row threads is its quick setting.
const TVideoFormat Vp9{"webm", "libvpx-vp9", "yuv420p", true,
                       {{"crf", "15"}, {"b", "0"}, {"deadline", "good"}, {"cpu-used", "4"},
                        {"row-mt", "1"}}};

TVideoFormat WithMuxer(TVideoFormat Format, const char* Muxer) {
    Format.Muxer = Muxer;
    return Format;
}

const TVideoFormat Mp4 = WithMuxer(H264, "mp4");
const TVideoFormat Mp4Lossless = WithMuxer(H264Lossless, "mp4");
const TVideoFormat Mkv = WithMuxer(H264, "matroska");
const TVideoFormat MkvLossless = WithMuxer(H264Lossless, "matroska");

std::string LowerExtension(const std::string& FileName) {
    std::string extension = std::filesystem::path(FileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char Letter) { return char(std::tolower(Letter)); });
    return extension;
}

} // namespace

const TVideoFormat& VideoFormatFor(const std::string& FileName, bool Lossless) {
    const std::string extension = LowerExtension(FileName);
    if (extension == ".mp4")
        return Lossless ? Mp4Lossless : Mp4;
    if (extension == ".mkv")
        return Lossless ? MkvLossless : Mkv;
    if (extension == ".webm") {
        if (Lossless)
            throw EVideoError(VideoMessages::LosslessWebm);
        return Vp9;
    }
    throw EVideoError(VideoMessages::UnknownExtension);
}
