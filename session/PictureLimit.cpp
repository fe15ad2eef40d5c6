#include "PictureLimit.h"

#include "EngineLimits.h"
#include "TMatrixManager.h"

#include <cstdint>
#include <string>

void CheckPictureSize(const TMatrixManager& Model) {
    const std::int64_t width = std::int64_t(Model.PixelSize()) * Model.Columns();
    const std::int64_t height = std::int64_t(Model.PixelSize()) * Model.Rows();
    if (width * height <= EngineLimits::MaxPicturePixels)
        return;
    std::string message = "The picture would be ";
    message.append(std::to_string(width))
        .append(" \u00d7 ")
        .append(std::to_string(height))
        .append(" pixels; the limit is ")
        .append(std::to_string(EngineLimits::MaxPicturePixels))
        .append(" pixels");
    throw EPictureTooLargeError(message);
}
