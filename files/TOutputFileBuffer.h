#pragma once

#include <streambuf>
#include <vector>

class TOutputFile;

// Lets a writer made for std::ostream save into a TOutputFile: the bytes are
// gathered and written in chunks. A failed write raises EFileReplaceError out
// of the stream's call when the stream's exceptions include badbit; the owner
// calls WritePending once the writer is done, since the stream never says
// that it ended.
class TOutputFileBuffer : public std::streambuf {
public:
    explicit TOutputFileBuffer(TOutputFile& File);

    // Writes the bytes still gathered.
    void WritePending();

protected:
    int_type overflow(int_type Character) override;
    int sync() override;

private:
    TOutputFile& FFile;
    std::vector<char> FChunk;
};
