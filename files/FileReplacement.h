#pragma once

#include <functional>
#include <string>
#include <string_view>

class TOutputFile;

// Writes the contents the callback produces into FileName: the way every save
// of the program puts a file on disk. A regular file is replaced only once the
// new contents are completely written and flushed, by a new file in the same
// folder that keeps the old one's permissions and, where the process may set
// them, its owner and group; until then, and after any failure, the old file
// stays as it was and the new one is removed. A symbolic link is followed to
// the file at the end of its chain. A character device or a pipe is written
// directly, and a name of an open descriptor of the process (/dev/stdout,
// /dev/fd/3...) is written through that descriptor, so a save to /dev/stdout
// feeds the reader of the pipe or appends to the file the shell opened. A
// folder or another special file, a dangling link or a loop of links, a file
// the user may not write and one whose folder the user may not write are
// refused. Once the new file is in place its folder is flushed too, so the
// rename itself survives a crash.
//
// A failure of the file raises EFileReplaceError with the full path of
// FileName and the reason; an exception of the callback passes on unchanged.

// Writes the contents into the open file, in as many pieces as it likes.
using TWriteContents = std::function<void(TOutputFile& File)>;

void ReplaceFile(const std::string& FileName, const TWriteContents& WriteContents);
void ReplaceFile(const std::string& FileName, std::string_view Contents);
