/*
 * Holds and writes a frame's delay and transparency block. Construction registers the block with
 * the frame and destruction withdraws it, so the frame must outlive its extensions.
 * SetTransparentFlag and CloneFor also pass the transparency on to the frame.
 */
#include "TGIFGraphicControlExtension.h"

#include "GIFException.h"
#include "TGIFHeader.h"
#include "TGIFImage.h"
#include "TGIFStream.h"
#include "TGIFSubImage.h"

TGIFGraphicControlExtension::TGIFGraphicControlExtension(TGIFSubImage& Frame)
    : TGIFExtension(Frame) {
    if (!Frame.GraphicControlExtension())
        Frame.SetGraphicControlExtension(this);
}

TGIFGraphicControlExtension::~TGIFGraphicControlExtension() {
    // A second extension was not registered, so releasing it leaves the first one in place.
    if (FFrame.GraphicControlExtension() == this)
        FFrame.SetGraphicControlExtension(nullptr);
}

std::unique_ptr<TGIFExtension> TGIFGraphicControlExtension::CloneFor(TGIFSubImage& Frame) const {
    auto copy = std::make_unique<TGIFGraphicControlExtension>(Frame);
    copy->ControlBlock = ControlBlock;
    // A clear bit leaves the frame's flag alone, so a later clone does not undo an earlier one's
    // transparency.
    if (copy->TransparentFlag())
        Frame.SetTransparent(true);
    return copy;
}

void TGIFGraphicControlExtension::SaveToStream(TGIFStream& Stream) {
    Stream.WriteByte(ExtensionIntroducer);
    Stream.WriteByte(Label);
    Stream.WriteByte(ControlBlock.BlockSize);
    Stream.WriteByte(ControlBlock.PackedFields);
    Stream.WriteWord(ControlBlock.DelayTime);
    Stream.WriteByte(ControlBlock.TransparentColorIndex);
    Stream.WriteByte(ControlBlock.Terminator);
}

void TGIFGraphicControlExtension::SetTransparentFlag(bool On) {
    if (On)
        ControlBlock.PackedFields |= TransparencyFlag;
    else
        ControlBlock.PackedFields &= std::uint8_t(~TransparencyFlag);
    FFrame.SetTransparent(On);
}

void TGIFGraphicControlExtension::SetTransparentIndex(std::uint8_t Index) {
    const TGIFColorMap& colours = FFrame.ActiveColours();
    // The colour tables must be filled before this call: an empty one lets any index through. With
    // 4 entries, 3 is kept and 4 becomes 0.
    if (colours.Count() > 0 && Index >= colours.Count()) {
        Warn(WarningSeverity, GIFMessages::InvalidColorIndex);
        Index = 0;
    }
    ControlBlock.TransparentColorIndex = Index;
}
