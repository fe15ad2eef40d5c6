#include "GifDecoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

struct TReader {
    const std::string* Bytes;
    std::size_t Position = 0;
};

int ReadBytes(GifFileType* File, GifByteType* Buffer, int Count) {
    auto* reader = static_cast<TReader*>(File->UserData);
    const std::size_t available = reader->Bytes->size() - reader->Position;
    const std::size_t count = std::min(available, std::size_t(Count));
    std::memcpy(Buffer, reader->Bytes->data() + reader->Position, count);
    reader->Position += count;
    return int(count);
}

bool HasLoopExtension(const SavedImage& Image) {
    for (int i = 0; i < Image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = Image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
            return true;
    }
    return false;
}

TDecodedFrame DecodeFrame(GifFileType* File, int Index) {
    const SavedImage& image = File->SavedImages[Index];
    TDecodedFrame frame;
    frame.Left = image.ImageDesc.Left;
    frame.Top = image.ImageDesc.Top;
    frame.Width = image.ImageDesc.Width;
    frame.Height = image.ImageDesc.Height;
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(File, Index, &control) == GIF_OK)
        frame.DelayTime = control.DelayTime;
    const ColorMapObject* colours =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : File->SColorMap;
    const std::size_t count = std::size_t(frame.Width) * std::size_t(frame.Height);
    for (std::size_t i = 0; i < count; ++i) {
        const GifColorType& colour = colours->Colors[image.RasterBits[i]];
        frame.Pixels.push_back(TRgb{colour.Red, colour.Green, colour.Blue});
    }
    return frame;
}

} // namespace

TDecodedGif DecodeGif(const std::string& Bytes) {
    TReader reader{&Bytes};
    int error = 0;
    GifFileType* file = DGifOpen(&reader, ReadBytes, &error);
    TDecodedGif result;
    if (!file) {
        ADD_FAILURE() << "giflib cannot open the stream: " << GifErrorString(error);
        return result;
    }
    if (DGifSlurp(file) != GIF_OK) {
        ADD_FAILURE() << "giflib cannot decode the stream: " << GifErrorString(file->Error);
    } else {
        result.ScreenWidth = file->SWidth;
        result.ScreenHeight = file->SHeight;
        result.Loops = file->ImageCount > 0 && HasLoopExtension(file->SavedImages[0]);
        for (int i = 0; i < file->ImageCount; ++i)
            result.Frames.push_back(DecodeFrame(file, i));
    }
    DGifCloseFile(file, &error);
    return result;
}
