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
// against the picture on the samples and on soups of one-pixel cells. The
// deblocking filter stays off (as "ultrafast" has it): it blurs the
// one-pixel grid lines into the cells beside them (28 to 30 dB on a grid of
// large cells, 34 without). "ultrafast" encodes a busy 768 x 768 frame in
// about twice the processor time the GIF recorder takes for it; slower
// presets make files a third smaller at two to three times the time.
const TVideoFormat H264{"",
                        "libx264",
                        "yuv420p",
                        true,
                        {{"preset", "ultrafast"},
                         {"tune", "animation"},
                         {"crf", "12"},
                         {"x264-params", "no-deblock=1"}}};
// Quantiser 0 in RGB is exact; the H.264 High 4:4:4 profile codes the
// frames with motion prediction, which an animation mostly consists of. An
// exhaustive motion search over four reference frames finds the cells that
// moved or came back: a busy soup takes a third of the size that the quick
// presets give it, 1.3 times its compact GIF, and less than FFV1 (which
// codes each frame alone) would.
const TVideoFormat H264Lossless{
    "",
    "libx264rgb",
    "rgb24",
    false,
    {{"preset", "medium"}, {"qp", "0"}, {"x264-params", "me=esa:ref=4"}}};
// VP9 at constant quality (no bit rate target), 15 for the same margin;
// "good" at speed 4 with row threads is its quick setting.
const TVideoFormat Vp9{
    "webm",
    "libvpx-vp9",
    "yuv420p",
    true,
    {{"crf", "15"}, {"b", "0"}, {"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}}};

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
