#pragma once

#include "TGIFApplicationExtension.h"

#include <cstdint>

// The "NETSCAPE2.0" extension that makes viewers repeat an animation.
class TGIFAppExtNSLoop : public TGIFApplicationExtension {
public:
    explicit TGIFAppExtNSLoop(TGIFSubImage& Frame);

    // How often the animation repeats; 0 repeats it for ever.
    std::uint16_t LoopCount = 0;
    // A buffer size hint for the viewer; written only when not 0.
    std::uint32_t BufferSize = 0;

    std::unique_ptr<TGIFExtension> CloneFor(TGIFSubImage& Frame) const override;

protected:
    void WriteSubBlocks(TGIFStream& Stream) const override;
};
