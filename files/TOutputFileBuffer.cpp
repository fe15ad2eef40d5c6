#include "TOutputFileBuffer.h"

#include "TOutputFile.h"

#include <string_view>

namespace {
// Large enough that the system calls cost little next to producing the bytes,
// small enough to hold no noticeable memory while a long recording is written.
constexpr std::size_t ChunkSize = 64 * 1024;
} // namespace

TOutputFileBuffer::TOutputFileBuffer(TOutputFile& File) : FFile(File), FChunk(ChunkSize) {
    setp(FChunk.data(), FChunk.data() + FChunk.size());
}

void TOutputFileBuffer::WritePending() {
    FFile.Write(std::string_view(pbase(), std::size_t(pptr() - pbase())));
    setp(FChunk.data(), FChunk.data() + FChunk.size());
}

TOutputFileBuffer::int_type TOutputFileBuffer::overflow(int_type Character) {
    WritePending();
    if (traits_type::eq_int_type(Character, traits_type::eof()))
        return traits_type::not_eof(Character);
    *pptr() = traits_type::to_char_type(Character);
    pbump(1);
    return Character;
}

int TOutputFileBuffer::sync() {
    WritePending();
    return 0;
}
