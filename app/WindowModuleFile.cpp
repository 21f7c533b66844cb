#include "app/WindowModuleFile.h"

#include "formats/RegularFile.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include <link.h>

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);
using Symbol = ElfW(Sym);

// count entries of T from offset; false where the file holds fewer.
template <class T>
bool ReadAt(QFile& file, quint64 offset, quint64 count, std::vector<T>& entries) {
    const quint64 bytes = count * sizeof(T);
    if (offset > quint64(file.size()) || bytes > quint64(file.size()) - offset ||
        !file.seek(qint64(offset)))
        return false;
    entries.resize(count);
    return file.read(reinterpret_cast<char*>(entries.data()), qint64(bytes)) == qint64(bytes);
}

// The running program's own header: a module must be built for the same machine.
bool OwnHeader(Header& own) {
    QFile program(QStringLiteral("/proc/self/exe"));
    return program.open(QIODevice::ReadOnly) &&
           program.read(reinterpret_cast<char*>(&own), sizeof own) == qint64(sizeof own);
}

// Where a part ends, or the largest offset there is where its numbers run past it.
quint64 End(quint64 offset, quint64 length) {
    return offset > std::numeric_limits<quint64>::max() - length
               ? std::numeric_limits<quint64>::max()
               : offset + length;
}

// How long the file must be for what its headers place in it: the loader maps the parts it
// loads, and touching a page past the end of the file faults. The section headers come last in
// a linker's output, so a file cut anywhere falls short of them too.
quint64 LengthNeeded(const Header& header, const std::vector<ProgramHeader>& segments = {}) {
    quint64 needed = std::max(End(header.e_phoff, quint64(header.e_phnum) * header.e_phentsize),
                              End(header.e_shoff, quint64(header.e_shnum) * header.e_shentsize));
    for (const ProgramHeader& segment : segments)
        needed = std::max(needed, End(segment.p_offset, segment.p_filesz));
    return needed;
}

QString CutShort(qint64 size, quint64 needed) {
    return QStringLiteral("is cut short: it has %1 bytes of the %2 its headers place")
        .arg(size)
        .arg(needed);
}

// Whether the dynamic symbols define entry.
bool Defines(QFile& file, const std::vector<SectionHeader>& sections, const char* entry) {
    for (const SectionHeader& table : sections) {
        if (table.sh_type != SHT_DYNSYM || table.sh_entsize != sizeof(Symbol) ||
            table.sh_link >= sections.size())
            continue;
        const SectionHeader& names = sections[table.sh_link];
        std::vector<Symbol> symbols;
        std::vector<char> text;
        if (!ReadAt(file, table.sh_offset, table.sh_size / sizeof(Symbol), symbols) ||
            !ReadAt(file, names.sh_offset, names.sh_size, text))
            return false;
        const size_t length = std::strlen(entry) + 1;
        // A symbol's type is the same low bits of st_info in either class of file.
        for (const Symbol& symbol : symbols)
            if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC &&
                symbol.st_name < text.size() && text.size() - symbol.st_name >= length &&
                std::memcmp(text.data() + symbol.st_name, entry, length) == 0)
                return true;
    }
    return false;
}

} // namespace

QString WindowModuleProblem(const QString& path, const char* entry) {
    QFile file;
    QString reason;
    if (!OpenRegularFileForReading(file, path, reason))
        return reason;
    Header header{}, own{};
    const qint64 size = file.size();
    const qint64 got = file.read(reinterpret_cast<char*>(&header), sizeof header);
    if (got < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return QStringLiteral("is not a library: it has %1 bytes and no ELF header").arg(size);
    if (got < qint64(sizeof header))
        return CutShort(size, sizeof header);
    if (!OwnHeader(own))
        return QStringLiteral("cannot be compared with the program, which cannot be read");
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] ||
        header.e_ident[EI_DATA] != own.e_ident[EI_DATA] || header.e_machine != own.e_machine)
        return QStringLiteral("is built for another kind of machine than the program");
    if (header.e_type != ET_DYN || header.e_phentsize != sizeof(ProgramHeader) ||
        (header.e_shnum != 0 && header.e_shentsize != sizeof(SectionHeader)))
        return QStringLiteral("is not a library");
    if (const quint64 needed = LengthNeeded(header); quint64(size) < needed)
        return CutShort(size, needed);
    std::vector<ProgramHeader> segments;
    std::vector<SectionHeader> sections;
    if (!ReadAt(file, header.e_phoff, header.e_phnum, segments) ||
        !ReadAt(file, header.e_shoff, header.e_shnum, sections))
        return QStringLiteral("cannot be read (%1)").arg(file.errorString());
    if (const quint64 needed = LengthNeeded(header, segments); quint64(size) < needed)
        return CutShort(size, needed);
    if (!Defines(file, sections, entry))
        return QStringLiteral("is another library: it holds no %1").arg(QLatin1String(entry));
    return {};
}
