#pragma once

class TGifSession;
class TMatrixManager;
class TMatrixPanel;

// "BeginAnimation" without a window, as the command-line tool's --gif and the
// Python module's gif record a run: the panel shows the model (showing it
// records nothing), its picture is the first frame, and from then on every
// redraw of the model adds a frame. Panel is Gif's panel.
void BeginAnimation(TMatrixManager& Model, TMatrixPanel& Panel, TGifSession& Gif);
