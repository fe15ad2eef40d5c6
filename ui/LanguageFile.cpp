#include "LanguageFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString LanguageFilePath(const QString& FileName) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(FileName);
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
    if (!QFileInfo(Path).isFile())
        return std::nullopt;
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseOpenError(Path, file.errorString());
    if (file.size() > MaxLanguageFileBytes)
        RaiseOpenError(Path, QStringLiteral("The file is larger than 64 MB"));
    return SplitLanguageText(file.readAll());
}

QStringList SplitLanguageText(const QByteArray& Bytes) {
    const qsizetype End = Bytes.indexOf('\0');
    const QString Text = QString::fromUtf8(End < 0 ? Bytes : Bytes.left(End));
    QStringList Lines;
    qsizetype LineStart = 0;
    for (qsizetype Index = 0; Index < Text.size(); ++Index) {
        const QChar Character = Text.at(Index);
        if (Character != u'\r' && Character != u'\n')
            continue;
        Lines.append(Text.mid(LineStart, Index - LineStart));
        if (Character == u'\r' && Index + 1 < Text.size() && Text.at(Index + 1) == u'\n')
            ++Index;
        LineStart = Index + 1;
    }
    if (LineStart < Text.size())
        Lines.append(Text.mid(LineStart));
    return Lines;
}
