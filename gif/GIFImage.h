#pragma once

// GIF export: the image model, its writer and the colour reduction.
#include "ColourReduction.h"
#include "EGIFCreateError.h"
#include "GIFException.h"
#include "TGIFAppExtNSLoop.h"
#include "TGIFGraphicControlExtension.h"
#include "TGIFImage.h"
#include "TGIFSubImage.h"
