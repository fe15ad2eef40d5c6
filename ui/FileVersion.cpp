/*
 * Stores the program's version in an ELF section of its own and reads it back from an executable
 * file. FileVersionString maps the file, ReadFileVersion chooses the 32-bit or 64-bit layout, and
 * FindVersionSection walks the section table. Each read goes through TFileBytes, so a cut-off or
 * foreign file ends in an empty result.
 */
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

// No code refers to this constant, so "used" keeps the compiler from dropping it. The section name
// must equal VersionSectionName, which the search compares with.
[[gnu::used, gnu::section("tesserine_version")]] const TFileVersion ProgramFileVersion{
    TESSERINE_VERSION_MAJOR, TESSERINE_VERSION_MINOR, TESSERINE_VERSION_PATCH,
    TESSERINE_VERSION_TWEAK};

// A read-only view of the file's bytes that refuses reads past its end.
class TFileBytes {
public:
    TFileBytes(const uchar* Data, qint64 Size) : FData(Data), FSize(std::uint64_t(Size)) {}

    template <typename T> std::optional<T> Read(std::uint64_t Offset) const {
        // Subtracting after the first test cannot wrap, whereas Offset + sizeof(T) could. With 100
        // bytes, reading 8 at offset 96 is refused, since 100 - 96 = 4.
        if (Offset > FSize || FSize - Offset < sizeof(T))
            return std::nullopt;
        T value;
        // Copying avoids a misaligned access, as an offset from the file may be any number.
        std::memcpy(&value, FData + Offset, sizeof(T));
        return value;
    }
    // The NUL-terminated text at Offset, or nothing when it runs past the end.
    std::optional<std::string_view> Text(std::uint64_t Offset) const {
        if (Offset >= FSize)
            return std::nullopt;
        const auto* start = reinterpret_cast<const char*>(FData + Offset);
        const void* end = std::memchr(start, 0, FSize - Offset);
        if (!end)
            return std::nullopt;
        return std::string_view(start, std::size_t(static_cast<const char*>(end) - start));
    }

private:
    const uchar* FData;
    std::uint64_t FSize;
};

template <typename THeader, typename TSectionHeader>
std::optional<TFileVersion> FindVersionSection(const TFileBytes& Bytes) {
    const auto header = Bytes.Read<THeader>(0);
    // sectionAt steps by the size of TSectionHeader, so a table with entries of another size
    // cannot be walked.
    if (!header || header->e_shentsize != sizeof(TSectionHeader))
        return std::nullopt;
    const auto sectionAt = [&](std::uint64_t Index) {
        return Bytes.Read<TSectionHeader>(header->e_shoff + Index * sizeof(TSectionHeader));
    };
    // This section holds the names of all sections; sh_name is an offset into it.
    const auto names = sectionAt(header->e_shstrndx);
    if (!names)
        return std::nullopt;
    for (std::uint64_t index = 0; index < header->e_shnum; ++index) {
        const auto section = sectionAt(index);
        if (!section)
            return std::nullopt;
        if (Bytes.Text(std::uint64_t(names->sh_offset) + section->sh_name) == VersionSectionName &&
            section->sh_size >= sizeof(TFileVersion))
            return Bytes.Read<TFileVersion>(section->sh_offset);
    }
    return std::nullopt;
}

std::optional<TFileVersion> ReadFileVersion(const TFileBytes& Bytes) {
    const auto identity = Bytes.Read<std::array<unsigned char, EI_NIDENT>>(0);
    if (!identity || std::memcmp(identity->data(), ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    switch ((*identity)[EI_CLASS]) {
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
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The mapping lives as long as the open file, and the version is copied out of it before the
    // function returns.
    const uchar* data = file.map(0, file.size());
    if (!data)
        return {};
    const std::optional<TFileVersion> version = ReadFileVersion(TFileBytes(data, file.size()));
    if (!version)
        return {};
    QStringList parts;
    for (std::uint16_t part : *version)
        parts.append(QString::number(part));
    return parts.join(u'.');
}
