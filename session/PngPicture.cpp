#include "PngPicture.h"

#include "FileReplacement.h"
#include "TBitmap.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
constexpr std::uint8_t BitDepth = 8;
constexpr std::uint8_t TrueColour = 2;
constexpr std::uint8_t NoFilter = 0;

void AppendBigEndian(std::string& Out, std::uint32_t Value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        Out += char((Value >> shift) & 0xFF);
}

// A chunk: its length, type and data, and the CRC of type and data.
void AppendChunk(std::string& Out, std::string_view Type, std::string_view Data) {
    AppendBigEndian(Out, std::uint32_t(Data.size()));
    const std::size_t typeStart = Out.size();
    Out += Type;
    Out += Data;
    uLong crc = crc32(0, nullptr, 0);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(Out.data() + typeStart), Out.size() - typeStart);
    AppendBigEndian(Out, std::uint32_t(crc));
}

// The image data is deflated a row at a time, each row led by its filter
// byte, so no second copy of the whole picture is made.
std::string DeflatedRows(const TBitmap& Picture) {
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    std::string out;
    std::array<Bytef, 1 << 16> buffer{};
    const auto pump = [&](int Flush) {
        do {
            stream.next_out = buffer.data();
            stream.avail_out = uInt(buffer.size());
            const int result = deflate(&stream, Flush);
            if (result == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                throw std::bad_alloc();
            }
            out.append(reinterpret_cast<const char*>(buffer.data()),
                       buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    const std::size_t rowBytes = std::size_t(Picture.Width()) * 3;
    Bytef filter = NoFilter;
    for (int y = 0; y < Picture.Height(); ++y) {
        stream.next_in = &filter;
        stream.avail_in = 1;
        pump(Z_NO_FLUSH);
        stream.next_in = const_cast<Bytef*>(Picture.ScanLine(y));
        stream.avail_in = uInt(rowBytes);
        pump(Z_NO_FLUSH);
    }
    pump(Z_FINISH);
    deflateEnd(&stream);
    return out;
}

} // namespace

std::string EncodePng(const TBitmap& Picture) {
    if (Picture.Width() <= 0 || Picture.Height() <= 0)
        throw EPngError(NoPixelsForPng);
    std::string header;
    AppendBigEndian(header, std::uint32_t(Picture.Width()));
    AppendBigEndian(header, std::uint32_t(Picture.Height()));
    header += char(BitDepth);
    header += char(TrueColour);
    header += std::string(3, '\0');
    std::string file(Signature);
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", DeflatedRows(Picture));
    AppendChunk(file, "IEND", {});
    return file;
}

void SavePng(const TBitmap& Picture, const std::string& FileName) {
    ReplaceFile(FileName, EncodePng(Picture));
}
