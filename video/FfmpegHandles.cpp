/*
 * Deleters for the FFmpeg handles, and the check that turns negative FFmpeg results into
 * exceptions.
 */
#include "FfmpegHandles.h"

#include "EVideoError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

void TCodecContextFree::operator()(AVCodecContext* Context) const {
    // FFmpeg nulls the pointer it is given, here only the local copy.
    avcodec_free_context(&Context);
}
void TFrameFree::operator()(AVFrame* Frame) const {
    av_frame_free(&Frame);
}
void TPacketFree::operator()(AVPacket* Packet) const {
    av_packet_free(&Packet);
}
void TFormatContextFree::operator()(AVFormatContext* Context) const {
    avformat_free_context(Context);
}

int CheckFfmpeg(int Result) {
    if (Result >= 0)
        return Result;
    // Lack of memory raises the same exception as CheckAllocated does.
    if (Result == AVERROR(ENOMEM))
        throw std::bad_alloc();
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(Result, reason, sizeof reason);
    std::string text = "Could not write the video: ";
    text.append(reason);
    throw EVideoError(text);
}
