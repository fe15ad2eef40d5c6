#pragma once

#include "TGIFItem.h"

#include <cstdint>
#include <memory>

class TGIFSubImage;

// Base of the extension blocks of a frame. The frame owns its extensions.
class TGIFExtension : public TGIFItem {
public:
    static constexpr std::uint8_t ExtensionIntroducer = 0x21;

    explicit TGIFExtension(TGIFSubImage& Frame);

    int RequiredVersion() const override { return 2; }
    virtual std::uint8_t BlockLabel() const = 0;
    // A new extension of the same class and field values for another frame,
    // so that a copied image writes the same bytes.
    virtual std::unique_ptr<TGIFExtension> CloneFor(TGIFSubImage& Frame) const = 0;

    TGIFSubImage& Frame() const { return FFrame; }

protected:
    TGIFSubImage& FFrame;
};
