#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// Raised for a language file that exists but cannot be read:
// "Cannot open file "<full path>". <the system's reason>".
class ELanguageFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Language files are read from the folder of the executable, so that the
// program finds them wherever it is started from; an installed program from
// its data folder (DataFilePath).
QString LanguageFilePath(const QString& FileName);

// Language files larger than this are refused: real ones are a few
// kilobytes, and a huge one would freeze the window while it is read.
inline constexpr qint64 MaxLanguageFileBytes = 64 * 1024 * 1024;

// The lines of the language file at Path, or nothing when there is no file
// (a missing file is no error). Raises ELanguageFileError when the file
// exists but cannot be read, or is larger than MaxLanguageFileBytes.
std::optional<QStringList> ReadLanguageFile(const QString& Path);

// Splits UTF-8 text into lines at CR LF, LF or CR; a NUL byte ends the text,
// and a line break at the very end adds no empty line. A UTF-8 signature, as
// some editors write it, is skipped so that the first line still has its key.
QStringList SplitLanguageText(const QByteArray& Bytes);
