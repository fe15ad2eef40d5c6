#pragma once

#include "TGIFExtension.h"

#include <array>
#include <cstdint>

// An application extension: an 11-byte identifier and sub-blocks of data that
// the concrete class writes.
class TGIFApplicationExtension : public TGIFExtension {
public:
    static constexpr std::uint8_t Label = 0xFF;
    static constexpr std::uint8_t IdentifierSize = 11;

    using TGIFExtension::TGIFExtension;

    std::array<char, IdentifierSize> AppIdentifier{};

    std::uint8_t BlockLabel() const override { return Label; }
    void SaveToStream(TGIFStream& Stream) override;

protected:
    virtual void WriteSubBlocks(TGIFStream& Stream) const = 0;
};
