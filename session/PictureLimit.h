#pragma once

#include <stdexcept>

class TMatrixManager;

// Raised for a picture the panel would not draw, with the message for the
// user.
class EPictureTooLargeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "The picture would be %d × %d pixels; the limit is %d pixels": the panel
// draws no picture of more than EngineLimits::MaxPicturePixels, so a GIF or
// PNG of such a model would have no pixels. The command-line tool asks before
// its moves, so that a long run does not end in nothing.
void CheckPictureSize(const TMatrixManager& Model);
