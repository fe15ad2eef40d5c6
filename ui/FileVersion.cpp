#include "FileVersion.h"

#include <QFile>
#include <QStringList>

#include <elf.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace {
// The version lives in a section of its own, so that it can be read back from
// any executable file of the program the way a version resource would be.
constexpr std::string_view VersionSectionName = "tesserine_version";

using TFileVersion = std::array<std::uint16_t, 4>;

[[gnu::used, gnu::section("tesserine_version")]] const TFileVersion ProgramFileVersion{
    TESSERINE_VERSION_MAJOR, TESSERINE_VERSION_MINOR, TESSERINE_VERSION_PATCH,
    TESSERINE_VERSION_TWEAK};

// A read-only view of the file's bytes that refuses reads past its end.
class TFileBytes {
public:
    TFileBytes(const uchar* Data, qint64 Size) : FData(Data), FSize(std::uint64_t(Size)) {}

    template <typename T> std::optional<T> Read(std::uint64_t Offset) const {
        if (Offset > FSize || FSize - Offset < sizeof(T))
            return std::nullopt;
        T Value;
        std::memcpy(&Value, FData + Offset, sizeof(T));
        return Value;
    }
    // The NUL-terminated text at Offset, or nothing when it runs past the end.
    std::optional<std::string_view> Text(std::uint64_t Offset) const {
        if (Offset >= FSize)
            return std::nullopt;
        const auto* Start = reinterpret_cast<const char*>(FData + Offset);
        const void* End = std::memchr(Start, 0, FSize - Offset);
        if (!End)
            return std::nullopt;
        return std::string_view(Start, std::size_t(static_cast<const char*>(End) - Start));
    }

private:
    const uchar* FData;
    std::uint64_t FSize;
};

template <typename THeader, typename TSectionHeader>
std::optional<TFileVersion> FindVersionSection(const TFileBytes& Bytes) {
    const auto Header = Bytes.Read<THeader>(0);
    if (!Header || Header->e_shentsize != sizeof(TSectionHeader))
        return std::nullopt;
    const auto SectionAt = [&](std::uint64_t Index) {
        return Bytes.Read<TSectionHeader>(Header->e_shoff + Index * sizeof(TSectionHeader));
    };
    const auto Names = SectionAt(Header->e_shstrndx);
    if (!Names)
        return std::nullopt;
    for (std::uint64_t Index = 0; Index < Header->e_shnum; ++Index) {
        const auto Section = SectionAt(Index);
        if (!Section)
            return std::nullopt;
        if (Bytes.Text(std::uint64_t(Names->sh_offset) + Section->sh_name) == VersionSectionName &&
            Section->sh_size >= sizeof(TFileVersion))
            return Bytes.Read<TFileVersion>(Section->sh_offset);
    }
    return std::nullopt;
}

std::optional<TFileVersion> ReadFileVersion(const TFileBytes& Bytes) {
    const auto Identity = Bytes.Read<std::array<unsigned char, EI_NIDENT>>(0);
    if (!Identity || std::memcmp(Identity->data(), ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    switch ((*Identity)[EI_CLASS]) {
    case ELFCLASS64:
        return FindVersionSection<Elf64_Ehdr, Elf64_Shdr>(Bytes);
    case ELFCLASS32:
        return FindVersionSection<Elf32_Ehdr, Elf32_Shdr>(Bytes);
    default:
        return std::nullopt;
    }
}
} // namespace

QString FileVersionString(const QString& FileName) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    const uchar* Data = File.map(0, File.size());
    if (!Data)
        return {};
    const std::optional<TFileVersion> Version = ReadFileVersion(TFileBytes(Data, File.size()));
    if (!Version)
        return {};
    QStringList Parts;
    for (std::uint16_t Part : *Version)
        Parts.append(QString::number(Part));
    return Parts.join(u'.');
}
