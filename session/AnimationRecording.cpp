#include "AnimationRecording.h"

#include "TGifSession.h"
#include "TMatrixPanel.h"

void BeginAnimation(TMatrixManager& Model, TMatrixPanel& Panel, TGifSession& Gif) {
    Panel.SetManager(&Model);
    Gif.BeginAnimation();
    Panel.SetOnMatrixChanged([&Gif](TMatrixPanel&) { Gif.PanelRedrawn(); });
}
