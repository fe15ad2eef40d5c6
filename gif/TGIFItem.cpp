/*
 * Passes a block's warning to its image, or drops it without one.
 */
#include "TGIFItem.h"

#include "TGIFImage.h"

void TGIFItem::Warn(int Severity, const std::string& Message) const {
    if (FImage)
        FImage->Warn(Severity, Message);
}
