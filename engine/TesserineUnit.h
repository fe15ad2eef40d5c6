#pragma once

// The automaton engine: the model classes and the matrix panel.
#include "EngineLimits.h"
#include "TBitmap.h"
#include "TEvolution.h"
#include "TGameOfLife.h"
#include "TLiveObject.h"
#include "TMatrixManager.h"
#include "TMatrixPanel.h"
#include "TModelKind.h"
#include "TPublishedProperty.h"
#include "TTesserine.h"
