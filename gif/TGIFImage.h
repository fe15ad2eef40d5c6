#pragma once

#include "TGIFHeader.h"
#include "TGIFSubImage.h"
#include "TSaveProgress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class TBitmap;

// How a true-colour picture is turned into a palette, how pixels are mapped to
// it and how image data is coded. The program uses one method of each.
enum class TReductionMethod { OctreeWithSystemColours };
enum class TDitherMethod { FloydSteinberg };
enum class TCompressionMethod { Lzw };

using TGIFImageList = std::vector<std::unique_ptr<TGIFSubImage>>;

// A GIF image being built: a logical screen and frames, each made from a
// picture when it is added. It owns its header and frames; it is written as a
// GIF stream at any moment. Errors are GIFException with the texts of
// GIFMessages; warnings go to OnWarning and are dropped when it is not set.
class TGIFImage {
public:
    using TWarningEvent =
        std::function<void(TGIFImage& Sender, int Severity, const std::string& Message)>;

    TGIFImage() = default;
    TGIFImage(const TGIFImage&) = delete;
    TGIFImage& operator=(const TGIFImage&) = delete;

    TGIFHeader ScreenHeader{this};
    TGIFImageList FrameList;
    TReductionMethod ReductionMethod = TReductionMethod::OctreeWithSystemColours;
    TDitherMethod DitherMethod = TDitherMethod::FloydSteinberg;
    TCompressionMethod CompressionMethod = TCompressionMethod::Lzw;
    TWarningEvent OnWarning;

    int ScreenWidth() const { return ScreenHeader.ScreenDescriptor.ScreenWidth; }
    int ScreenHeight() const { return ScreenHeader.ScreenDescriptor.ScreenHeight; }
    // Raise GIFException when a frame would no longer fit, or when the value
    // is beyond what a GIF can hold (0 to 65535).
    void SetScreenWidth(int Value);
    void SetScreenHeight(int Value);

    // Builds a frame from the picture (colour-reduced now) and returns its
    // index. On failure no frame is added.
    int AppendFrame(const TBitmap& Source);
    // Makes this image a copy of Source (screen, global table, frames with
    // their extensions), its screen grown to cover every frame.
    void CopyFrom(const TGIFImage& Source);

    // 0 without frames, else 1 for GIF87a or 2 for GIF89a.
    int RequiredVersion() const;
    // The largest ColourBitsFor of the global table and every local table.
    int LargestColourBits() const;
    // Grows the screen to hold the frame, with a warning when it was too small.
    void FitScreenTo(const TGIFSubImage& Frame);
    void Warn(int Severity, const std::string& Message);

    // Progress, when set, is told after every frame; when it returns false
    // the save stops with EGifSaveCancelled.
    void SaveToStream(std::ostream& Stream, const TSaveProgress& Progress = {});
    // Streams the image into FileName through ReplaceFile (see
    // FileReplacement.h), so a failure or a cancel never damages an existing
    // file. Raises GIFException, EGifSaveCancelled, or EGIFCreateError for
    // file errors.
    void SaveToFile(const std::string& FileName, const TSaveProgress& Progress = {});
};
