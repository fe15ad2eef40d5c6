/*
 * Ties an extension to its frame and that frame's image.
 */
#include "TGIFExtension.h"

#include "TGIFSubImage.h"

TGIFExtension::TGIFExtension(TGIFSubImage& Frame) : TGIFItem(Frame.Image()), FFrame(Frame) {}
