#pragma once

#include "TGIFExtension.h"

#include <cstdint>

// The graphic control block as the stream holds it.
struct TGIFGraphicControlBlock {
    std::uint8_t BlockSize = 4;
    std::uint8_t PackedFields = 0;
    std::uint16_t DelayTime = 0;
    std::uint8_t TransparentColorIndex = 0;
    std::uint8_t Terminator = 0;

    friend bool operator==(const TGIFGraphicControlBlock&,
                           const TGIFGraphicControlBlock&) = default;
};

// The graphic control extension of a frame: its delay and transparency.
// The first one created for a frame becomes the frame's own until it is
// released.
class TGIFGraphicControlExtension : public TGIFExtension {
public:
    static constexpr std::uint8_t Label = 0xF9;
    static constexpr std::uint8_t TransparencyFlag = 0x01;

    explicit TGIFGraphicControlExtension(TGIFSubImage& Frame);
    ~TGIFGraphicControlExtension() override;

    TGIFGraphicControlBlock ControlBlock;

    std::uint8_t BlockLabel() const override { return Label; }
    std::unique_ptr<TGIFExtension> CloneFor(TGIFSubImage& Frame) const override;
    void SaveToStream(TGIFStream& Stream) override;

    // Hundredths of a second.
    void SetFrameDelay(std::uint16_t Hundredths) { ControlBlock.DelayTime = Hundredths; }
    void SetTransparentFlag(bool On);
    bool TransparentFlag() const { return ControlBlock.PackedFields & TransparencyFlag; }
    // An index beyond the frame's colour table warns "Invalid color index" and
    // stores 0.
    void SetTransparentIndex(std::uint8_t Index);
};
