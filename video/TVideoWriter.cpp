/*
 * Turns each bitmap into an encoded video frame held in memory, and saves the file in one step at
 * the end. The constructor checks the settings; the first AddFrame opens encoder, container and
 * frames, since only then is the size known. Each picture is then painted onto an RGB canvas,
 * converted if the encoder takes another pixel layout, and sent through Encode, which passes
 * finished packets to the container. Finish drains the encoder, closes the container and replaces
 * the file. The canvas, converted frame and packet are reused from frame to frame.
 */
#include "TVideoWriter.h"

#include "EVideoError.h"
#include "EngineLimits.h"
#include "FileReplacement.h"
#include "SharpYuv.h"
#include "TBitmap.h"
#include "VideoLimits.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <cstring>

namespace {

// The lowest bit is 1 just for odd values, so 5 becomes 6 and 6 stays 6.
int RoundedUpToEven(int Value) {
    return Value + (Value & 1);
}

// Format and size must be set before the buffer is requested, because FFmpeg computes the planes
// from them. Alignment 0 lets FFmpeg choose, so a row may be longer than its pixels and must be
// stepped by linesize.
TFrameHandle NewFrame(AVPixelFormat Format, int Width, int Height) {
    TFrameHandle frame(CheckAllocated(av_frame_alloc()));
    frame->format = Format;
    frame->width = Width;
    frame->height = Height;
    CheckFfmpeg(av_frame_get_buffer(frame.get(), 0));
    return frame;
}

const AVCodec& FindEncoder(const char* Name) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(Name);
    if (!encoder) {
        std::string text = "This system's FFmpeg has no encoder ";
        text.append(Name);
        throw EVideoError(text);
    }
    return *encoder;
}

} // namespace

// FFormat is looked up from FFileName, not from the moved-from parameter, so FFileName must stay
// declared before FFormat.
TVideoWriter::TVideoWriter(std::string FileName, const TVideoSettings& Settings)
    : FFileName(std::move(FileName)), FFormat(VideoFormatFor(FFileName, Settings.Lossless)),
      FSettings(Settings) {
    // Errors reach the user through EVideoError; the encoders' statistics
    // and warnings would only clutter a terminal.
    av_log_set_level(AV_LOG_QUIET);
    if (Settings.FramesPerSecond < VideoLimits::MinFramesPerSecond ||
        Settings.FramesPerSecond > VideoLimits::MaxFramesPerSecond)
        throw EVideoError(VideoMessages::FrameRateOutOfRange);
    if (Settings.Scale < VideoLimits::MinScale || Settings.Scale > VideoLimits::MaxScale)
        throw EVideoError(VideoMessages::ScaleOutOfRange);
    // The result is dropped: the lookup makes a missing encoder fail here rather than at the first
    // frame.
    FindEncoder(FFormat.Encoder);
}

// Members go in reverse order of declaration, so FContainer is released before FOutput, whose
// context it writes through.
TVideoWriter::~TVideoWriter() = default;

void TVideoWriter::AddFrame(const TBitmap& Picture) {
    if (Picture.Width() <= 0 || Picture.Height() <= 0)
        throw EVideoError(VideoMessages::NoPixels);
    if (!FEncoder)
        Open(Picture.Width() * FSettings.Scale, Picture.Height() * FSettings.Scale);
    FillCanvas(Picture);
    AVFrame* frame = FCanvas.get();
    if (FEncoded) {
        // The encoder may still hold a reference to the previous frame's buffer; this gives the
        // frame a buffer of its own before it is overwritten.
        CheckFfmpeg(av_frame_make_writable(FEncoded.get()));
        FSharpYuv.Convert(*FCanvas, *FEncoded);
        frame = FEncoded.get();
    }
    // Timestamps count in units of 1/FramesPerSecond: at 10 frames a second, frame 25 starts at
    // 2.5 seconds.
    frame->pts = FFrameCount;
    Encode(frame);
    ++FFrameCount;
}

void TVideoWriter::Finish() {
    if (FFrameCount == 0)
        throw EVideoError(VideoMessages::NoFrames);
    // Delayed packets must be muxed before the trailer, which completes the container.
    Encode(nullptr);
    CheckFfmpeg(av_write_trailer(FContainer.get()));
    // Bytes still in FFmpeg's write buffer must reach FOutput before its contents are read.
    avio_flush(FOutput.Context());
    ReplaceFile(FFileName, FOutput.Bytes());
}

void TVideoWriter::Open(int Width, int Height) {
    // Widened before multiplying, so the product is computed in 64 bits.
    if (std::int64_t(Width) * Height > EngineLimits::MaxPicturePixels)
        throw EVideoError(VideoMessages::FramesTooLarge);
    // The enlarged size without padding; the canvas has the encoded size. With EvenSize, a 5 by 3
    // picture at scale 1 gets a 6 by 4 canvas.
    FPictureWidth = Width;
    FPictureHeight = Height;
    const int encodedWidth = FFormat.EvenSize ? RoundedUpToEven(Width) : Width;
    const int encodedHeight = FFormat.EvenSize ? RoundedUpToEven(Height) : Height;
    // The encoder comes first: the container copies its parameters, and the frames below depend on
    // its pixel format.
    OpenEncoder(encodedWidth, encodedHeight);
    OpenContainer();
    FCanvas = NewFrame(AV_PIX_FMT_RGB24, encodedWidth, encodedHeight);
    if (FEncoder->pix_fmt != AV_PIX_FMT_RGB24)
        FEncoded = NewFrame(FEncoder->pix_fmt, encodedWidth, encodedHeight);
    FPacket.reset(CheckAllocated(av_packet_alloc()));
}

void TVideoWriter::OpenEncoder(int Width, int Height) {
    const AVCodec& codec = FindEncoder(FFormat.Encoder);
    FEncoder.reset(CheckAllocated(avcodec_alloc_context3(&codec)));
    FEncoder->width = Width;
    FEncoder->height = Height;
    FEncoder->time_base = AVRational{1, FSettings.FramesPerSecond};
    FEncoder->framerate = AVRational{FSettings.FramesPerSecond, 1};
    FEncoder->pix_fmt = av_get_pix_fmt(FFormat.PixelFormat);
    if (FEncoder->pix_fmt != AV_PIX_FMT_RGB24) {
        // What TSharpYuvConverter writes, said so that players convert
        // back the same way: each chroma sample the mean of its block.
        FEncoder->chroma_sample_location = AVCHROMA_LOC_CENTER;
        FEncoder->color_range = AVCOL_RANGE_MPEG;
        FEncoder->colorspace = AVCOL_SPC_SMPTE170M;
        FEncoder->color_primaries = AVCOL_PRI_SMPTE170M;
        FEncoder->color_trc = AVCOL_TRC_SMPTE170M;
    }
    // Searching children also reaches the encoder's private options. They have to be set before
    // avcodec_open2.
    for (const auto& [name, value] : FFormat.Options)
        CheckFfmpeg(av_opt_set(FEncoder.get(), name, value, AV_OPT_SEARCH_CHILDREN));
    // Some containers keep the codec headers once, apart from the packets; the encoder must know
    // this before it is opened.
    const AVOutputFormat* muxer = av_guess_format(FFormat.Muxer, nullptr, nullptr);
    if (muxer && (muxer->flags & AVFMT_GLOBALHEADER))
        FEncoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    CheckFfmpeg(avcodec_open2(FEncoder.get(), &codec, nullptr));
}

void TVideoWriter::OpenContainer() {
    AVFormatContext* container = nullptr;
    CheckFfmpeg(avformat_alloc_output_context2(&container, nullptr, FFormat.Muxer, nullptr));
    FContainer.reset(container);
    AVStream* stream = CheckAllocated(avformat_new_stream(container, nullptr));
    CheckFfmpeg(avcodec_parameters_from_context(stream->codecpar, FEncoder.get()));
    // A request only: writing the header may choose another time base, which is why Encode
    // rescales.
    stream->time_base = FEncoder->time_base;
    stream->avg_frame_rate = FEncoder->framerate;
    container->pb = FOutput.Context();
    CheckFfmpeg(avformat_write_header(container, nullptr));
}

// The enlarged picture at the top left, black where it does not reach.
void TVideoWriter::FillCanvas(const TBitmap& Picture) {
    CheckFfmpeg(av_frame_make_writable(FCanvas.get()));
    const int scale = FSettings.Scale;
    const std::size_t rowBytes = std::size_t(FPictureWidth) * 3;
    for (int y = 0; y < FPictureHeight; ++y) {
        std::uint8_t* row = FCanvas->data[0] + std::ptrdiff_t(y) * FCanvas->linesize[0];
        // Only the first of every scale rows is built; the others copy the row above. At scale 3,
        // row 3 is built from source row 1, and rows 4 and 5 repeat it. Row 0 is always built, so
        // a row above exists.
        if (y % scale != 0)
            std::memcpy(row, row - FCanvas->linesize[0], rowBytes);
        else if (y / scale < Picture.Height())
            FillCanvasRow(Picture, y);
        else
            std::memset(row, 0, rowBytes);
    }
    PadCanvas();
}

void TVideoWriter::FillCanvasRow(const TBitmap& Picture, int Y) {
    const int scale = FSettings.Scale;
    std::uint8_t* row = FCanvas->data[0] + std::ptrdiff_t(Y) * FCanvas->linesize[0];
    // A wider picture is cut off. With a 40 pixel frame at scale 4, a 6 pixel row fills 24 and
    // leaves 16 black, while a 12 pixel row stops at 40.
    const int width = std::min(Picture.Width() * scale, FPictureWidth);
    if (scale == 1) {
        std::memcpy(row, Picture.ScanLine(Y), std::size_t(width) * 3);
    } else {
        const std::uint8_t* source = Picture.ScanLine(Y / scale);
        for (int x = 0; x < width; ++x)
            std::memcpy(row + std::ptrdiff_t(x) * 3, source + std::ptrdiff_t(x / scale) * 3, 3);
    }
    std::memset(row + std::ptrdiff_t(width) * 3, 0, std::size_t(FPictureWidth - width) * 3);
}

// Repeats the last column and row into the padding, which keeps the edge's
// colours from bleeding into the picture.
void TVideoWriter::PadCanvas() {
    const int linesize = FCanvas->linesize[0];
    // Columns come before rows, so the copied last row already carries its padding and fills the
    // corner too.
    for (int y = 0; y < FPictureHeight; ++y) {
        std::uint8_t* row = FCanvas->data[0] + std::ptrdiff_t(y) * linesize;
        for (int x = FPictureWidth; x < FCanvas->width; ++x)
            std::memcpy(row + x * 3, row + (FPictureWidth - 1) * 3, 3);
    }
    for (int y = FPictureHeight; y < FCanvas->height; ++y)
        std::memcpy(FCanvas->data[0] + std::ptrdiff_t(y) * linesize,
                    FCanvas->data[0] + std::ptrdiff_t(FPictureHeight - 1) * linesize,
                    std::size_t(FCanvas->width) * 3);
}

// Sends the frame (none: the end of the video) and muxes every packet the
// encoder has ready.
void TVideoWriter::Encode(const AVFrame* Frame) {
    CheckFfmpeg(avcodec_send_frame(FEncoder.get(), Frame));
    AVStream* stream = FContainer->streams[0];
    // Draining until the encoder asks for more input (EAGAIN) leaves it ready for the next frame;
    // after the null frame the loop ends with EOF instead.
    for (;;) {
        const int result = avcodec_receive_packet(FEncoder.get(), FPacket.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        CheckFfmpeg(result);
        // From encoder to stream units: with 1/10 and 1/1000, timestamp 3 becomes 300.
        av_packet_rescale_ts(FPacket.get(), FEncoder->time_base, stream->time_base);
        FPacket->stream_index = stream->index;
        // Takes the packet's data and leaves it blank.
        CheckFfmpeg(av_interleaved_write_frame(FContainer.get(), FPacket.get()));
    }
}
