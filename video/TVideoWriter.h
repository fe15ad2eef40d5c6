#pragma once

#include "FfmpegHandles.h"
#include "SharpYuv.h"
#include "TMemoryOutput.h"
#include "TVideoFormat.h"

#include <cstdint>
#include <memory>
#include <string>

class TBitmap;

// What a video is made of besides its pictures.
struct TVideoSettings {
    // One frame per picture, shown for 1/FramesPerSecond seconds.
    int FramesPerSecond = 10;
    // Frames equal to the pictures pixel for pixel, at the cost of size.
    bool Lossless = false;
    // Every picture is enlarged this many times, each pixel a square.
    int Scale = 1;
};

// Encodes pictures as the frames of a video file, one frame each at a fixed
// rate, each enlarged Scale times by repeating pixels: .mp4 and .mkv as H.264, .webm as VP9, or
// losslessly (see VideoFormatFor). The first picture sets the video's size; a later picture of
// another size is placed at the top left of a black frame of that size. Where the encoder needs an
// even width and height the frame is padded by repeating its last column and row.
//
// The video is encoded into memory as the frames arrive and written to the
// file by Finish, as every save writes (ReplaceFile): an error or a writer
// dropped before Finish leaves the file as it was. Errors raise EVideoError
// with a text for the user, std::bad_alloc when memory runs out, and
// EFileReplaceError for the file.
class TVideoWriter {
public:
    // Raises EVideoError for an unknown extension, a lossless .webm, a frame
    // rate or scale out of range, before any picture is taken.
    TVideoWriter(std::string FileName, const TVideoSettings& Settings);
    ~TVideoWriter();
    TVideoWriter(const TVideoWriter&) = delete;
    TVideoWriter& operator=(const TVideoWriter&) = delete;

    // Encodes the picture as the next frame. Raises EVideoError for a picture
    // without pixels.
    void AddFrame(const TBitmap& Picture);
    int FrameCount() const { return FFrameCount; }
    // Encodes what the encoder still holds, closes the container and writes
    // the file. Raises EVideoError when no frame was added. The writer takes
    // no frame afterwards.
    void Finish();

private:
    void Open(int Width, int Height);
    void OpenEncoder(int Width, int Height);
    void OpenContainer();
    void FillCanvas(const TBitmap& Picture);
    void FillCanvasRow(const TBitmap& Picture, int Y);
    void PadCanvas();
    void Encode(const AVFrame* Frame);

    std::string FFileName;
    const TVideoFormat& FFormat;
    TVideoSettings FSettings;
    int FPictureWidth = 0;
    int FPictureHeight = 0;
    int FFrameCount = 0;
    TMemoryOutput FOutput;
    TFormatContextHandle FContainer;
    TCodecContextHandle FEncoder;
    // The picture as RGB at the encoded size, and as the encoder takes it.
    TFrameHandle FCanvas;
    TFrameHandle FEncoded;
    TPacketHandle FPacket;
    TSharpYuvConverter FSharpYuv;
};
