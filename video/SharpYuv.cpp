#include "SharpYuv.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// BT.601 in studio range: luma 16 to 235, chroma 16 to 240 about 128.
constexpr double LumaScale = 255.0 / 219.0;
constexpr double RedFromCr = 1.596027;
constexpr double GreenFromCb = 0.391762;
constexpr double GreenFromCr = 0.812968;
constexpr double BlueFromCb = 2.017232;
// A picture with as many kinds of blocks as this is no picture of few
// colours; the remembered codes start afresh rather than grow without end.
constexpr std::size_t MaxRememberedBlocks = 1 << 16;

struct TChroma {
    std::uint8_t Cb;
    std::uint8_t Cr;
};

struct TLumaFit {
    std::uint8_t Luma;
    double Error;
};

std::uint8_t Clamped(double Value) {
    return std::uint8_t(std::clamp(std::lround(Value), 0L, 255L));
}

double Channel(std::uint32_t Colour, int Index) {
    return double((Colour >> (16 - 8 * Index)) & 0xFF);
}

TChroma ChromaOf(double Red, double Green, double Blue) {
    return {Clamped(128 + (-37.797 * Red - 74.203 * Green + 112.0 * Blue) / 255),
            Clamped(128 + (112.0 * Red - 93.786 * Green - 18.214 * Blue) / 255)};
}

TChroma ChromaOf(std::uint32_t Colour) {
    return ChromaOf(Channel(Colour, 0), Channel(Colour, 1), Channel(Colour, 2));
}

// What each channel gets from the chroma, beside the luma's share.
std::array<double, 3> ChromaTerms(TChroma Chroma) {
    const double cb = Chroma.Cb - 128.0;
    const double cr = Chroma.Cr - 128.0;
    return {RedFromCr * cr, -GreenFromCb * cb - GreenFromCr * cr, BlueFromCb * cb};
}

double RebuildError(std::uint32_t Colour, const std::array<double, 3>& Terms, int Luma) {
    double error = 0;
    for (int channel = 0; channel < 3; ++channel) {
        const double rebuilt = std::clamp(
            std::round(LumaScale * (Luma - 16) + Terms[std::size_t(channel)]), 0.0, 255.0);
        const double difference = rebuilt - Channel(Colour, channel);
        error += difference * difference;
    }
    return error;
}

// The best luma lies where the channels that do not clip are met best: for
// each set of channels, the luma that meets their mean, and its neighbours
// for the rounding.
TLumaFit BestLuma(std::uint32_t Colour, TChroma Chroma) {
    const std::array<double, 3> terms = ChromaTerms(Chroma);
    TLumaFit best{0, RebuildError(Colour, terms, 0)};
    for (int channels = 1; channels < 8; ++channels) {
        double sum = 0;
        int count = 0;
        for (int channel = 0; channel < 3; ++channel)
            if (channels & (1 << channel)) {
                sum += Channel(Colour, channel) - terms[std::size_t(channel)];
                ++count;
            }
        const int centre = Clamped(16 + sum / count / LumaScale);
        for (int luma = std::max(centre - 1, 0); luma <= std::min(centre + 1, 255); ++luma) {
            const double error = RebuildError(Colour, terms, luma);
            if (error < best.Error)
                best = {std::uint8_t(luma), error};
        }
    }
    return best;
}

std::uint32_t PackedPixel(const AVFrame& Rgb, int X, int Y) {
    const std::uint8_t* pixel =
        Rgb.data[0] + std::ptrdiff_t(Y) * Rgb.linesize[0] + std::ptrdiff_t(X) * 3;
    return std::uint32_t(pixel[0]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[2];
}

} // namespace

std::size_t TSharpYuvConverter::TBlockHash::operator()(const TBlockColours& Colours) const {
    std::uint64_t hash = 0;
    for (const std::uint32_t colour : Colours)
        hash = (hash ^ colour) * 0x9E3779B97F4A7C15ull;
    return std::size_t(hash ^ (hash >> 29));
}

const TSharpYuvConverter::TBlockCode& TSharpYuvConverter::CodeOf(const TBlockColours& Colours) {
    const auto known = FCodes.find(Colours);
    if (known != FCodes.end())
        return known->second;
    double red = 0, green = 0, blue = 0;
    for (const std::uint32_t colour : Colours) {
        red += Channel(colour, 0) / 4;
        green += Channel(colour, 1) / 4;
        blue += Channel(colour, 2) / 4;
    }
    // The mean's chroma, each colour's, and points between them: a black or
    // white pixel takes a colour's chroma only partly hidden by clipping.
    const TChroma mean = ChromaOf(red, green, blue);
    std::vector<TChroma> candidates{mean};
    for (const std::uint32_t colour : Colours) {
        const TChroma own = ChromaOf(colour);
        for (const double share : {0.25, 0.5, 0.75, 1.0})
            candidates.push_back({Clamped(mean.Cb + share * (own.Cb - mean.Cb)),
                                  Clamped(mean.Cr + share * (own.Cr - mean.Cr))});
    }
    TBlockCode best{};
    double bestError = INFINITY;
    for (const TChroma chroma : candidates) {
        TBlockCode code{chroma.Cb, chroma.Cr, {}};
        double error = 0;
        for (std::size_t pixel = 0; pixel < 4; ++pixel) {
            const TLumaFit fit = BestLuma(Colours[pixel], chroma);
            code.Luma[pixel] = fit.Luma;
            error += fit.Error;
        }
        if (error < bestError) {
            best = code;
            bestError = error;
        }
    }
    if (FCodes.size() >= MaxRememberedBlocks)
        FCodes.clear();
    return FCodes.emplace(Colours, best).first->second;
}

void TSharpYuvConverter::Convert(const AVFrame& Rgb, AVFrame& Yuv) {
    // Flat areas repeat one kind of block along a row: it is looked up once.
    TBlockColours last{};
    const TBlockCode* code = nullptr;
    for (int y = 0; y < Rgb.height; y += 2)
        for (int x = 0; x < Rgb.width; x += 2) {
            const TBlockColours colours{PackedPixel(Rgb, x, y), PackedPixel(Rgb, x + 1, y),
                                        PackedPixel(Rgb, x, y + 1), PackedPixel(Rgb, x + 1, y + 1)};
            if (!code || colours != last) {
                code = &CodeOf(colours);
                last = colours;
            }
            Yuv.data[1][std::ptrdiff_t(y / 2) * Yuv.linesize[1] + x / 2] = code->Cb;
            Yuv.data[2][std::ptrdiff_t(y / 2) * Yuv.linesize[2] + x / 2] = code->Cr;
            std::uint8_t* top = Yuv.data[0] + std::ptrdiff_t(y) * Yuv.linesize[0] + x;
            std::uint8_t* bottom = top + Yuv.linesize[0];
            top[0] = code->Luma[0];
            top[1] = code->Luma[1];
            bottom[0] = code->Luma[2];
            bottom[1] = code->Luma[3];
        }
}
