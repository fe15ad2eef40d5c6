/*
 * Finds, reads and splits language files. ReadLanguageFile checks existence, access and size in
 * that order before SplitLanguageText sees any bytes.
 */
#include "LanguageFile.h"

#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString LanguageFilePath(const QString& FileName) {
    return DataFilePath(QDir(QCoreApplication::applicationDirPath()), FileName);
}

namespace {
[[noreturn]] void RaiseOpenError(const QString& Path, const QString& Reason) {
    const QString message =
        QStringLiteral("Cannot open file \"%1\". %2")
            .arg(QDir::toNativeSeparators(QFileInfo(Path).absoluteFilePath()), Reason);
    throw ELanguageFileError(message.toStdString());
}
} // namespace

std::optional<QStringList> ReadLanguageFile(const QString& Path) {
    // A folder of that name counts as a missing file too.
    if (!QFileInfo(Path).isFile())
        return std::nullopt;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseOpenError(Path, file.errorString());
    // Checked before readAll, so an oversized file is never loaded; exactly 64 MB still passes.
    if (file.size() > MaxLanguageFileBytes)
        RaiseOpenError(Path, QStringLiteral("The file is larger than 64 MB"));
    return SplitLanguageText(file.readAll());
}

QStringList SplitLanguageText(const QByteArray& Bytes) {
    const qsizetype end = Bytes.indexOf('\0');
    // fromUtf8 drops a leading signature by itself.
    const QString text = QString::fromUtf8(end < 0 ? Bytes : Bytes.left(end));
    QStringList lines;
    qsizetype lineStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text.at(index);
        if (character != u'\r' && character != u'\n')
            continue;
        lines.append(text.mid(lineStart, index - lineStart));
        // CR LF is one break, so its LF is skipped: "a", CR LF, CR LF, "b" gives three lines, the
        // middle one empty.
        if (character == u'\r' && index + 1 < text.size() && text.at(index + 1) == u'\n')
            ++index;
        lineStart = index + 1;
    }
    // Only text after the last break is left to add, and after a final break there is none.
    if (lineStart < text.size())
        lines.append(text.mid(lineStart));
    return lines;
}
