/*
 * Finds one exported string in an ELF shared object by walking the file's own tables, without the
 * dynamic loader. The whole file is read into memory and its ELF header checked, then the section
 * table is scanned for a dynamic symbol table, whose linked string table gives the names. A
 * matching entry leads through its section to the string's bytes. Offsets and sizes come from the
 * file, so ranges are checked against the buffer before the bytes behind them are used.
 */
#include "plugins/moduleFile.h"

#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace host {

namespace {

// A file's bytes with bounds-checked views: a damaged module must give an error, not a read
// past the end.
class FileBytes {
public:
    explicit FileBytes(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

    // Subtracts instead of adding offset and size, since the sum of two 64-bit values from the
    // file could wrap. With 100 bytes, offset 90 and size 10 pass, size 11 does not; the first
    // test keeps the subtraction from going below zero.
    bool contains(unsigned long long offset, unsigned long long size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    template <class T>
    bool read(unsigned long long offset, T& value) const {
        // Copied out rather than cast in place, because a file offset need not be aligned for T.
        if (!contains(offset, sizeof(T))) return false;
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return true;
    }
    // Does no check of its own: the caller must have passed the range to contains() first.
    const char* at(unsigned long long offset) const { return bytes_.data() + offset; }

private:
    std::vector<char> bytes_;
};

bool readSection(const FileBytes& file, const Elf64_Ehdr& header, unsigned int index,
                 Elf64_Shdr& section) {
    return index < header.e_shnum &&
           file.read(header.e_shoff + static_cast<unsigned long long>(index) * sizeof(Elf64_Shdr),
                     section);
}

}  // namespace

ExportedString readExportedString(const std::string& path, const std::string& symbol,
                                  std::string& value, std::string& problem) {
    auto unreadable = [&problem](const std::string& reason) {
        problem = reason;
        return ExportedString::Unreadable;
    };
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return unreadable("cannot be read");
    // One sized read: a module is megabytes, which a byte at a time takes long to read. What
    // has no size (a folder) reads as no bytes, which is no module.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    std::vector<char> bytes(sizeError ? 0 : static_cast<size_t>(size));
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return unreadable("cannot be read");
    FileBytes file(std::move(bytes));

    Elf64_Ehdr header;
    // The tables are used without byte swapping, so the file must have this machine's byte order.
    // The short 1 has 1 as its first byte only on a little-endian machine.
    const bool littleEndian = [] {
        const unsigned short one = 1;
        return *reinterpret_cast<const unsigned char*>(&one) == 1;
    }();
    if (!file.read(0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != (littleEndian ? ELFDATA2LSB : ELFDATA2MSB) ||
        header.e_type != ET_DYN)
        return unreadable("is not a loadable module (a 64-bit shared object of this machine)");
    // readSection steps by sizeof(Elf64_Shdr), which finds the right entries only if the file uses
    // that size too.
    if (header.e_shentsize != sizeof(Elf64_Shdr))
        return unreadable("is a damaged module (bad section table)");

    for (unsigned int index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr symbols;
        if (!readSection(file, header, index, symbols))
            return unreadable("is a damaged module (section table past the end of the file)");
        if (symbols.sh_type != SHT_DYNSYM) continue;
        Elf64_Shdr names;
        if (!readSection(file, header, symbols.sh_link, names) ||
            !file.contains(names.sh_offset, names.sh_size) ||
            !file.contains(symbols.sh_offset, symbols.sh_size))
            return unreadable("is a damaged module (bad symbol table)");

        // A partial entry at the end is skipped: with 24-byte entries and a size of 50, offsets 0
        // and 24 are read.
        for (unsigned long long offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size;
             offset += sizeof(Elf64_Sym)) {
            Elf64_Sym entry;
            file.read(symbols.sh_offset + offset, entry);
            if (entry.st_name >= names.sh_size || entry.st_shndx == SHN_UNDEF) continue;
            const char* name = file.at(names.sh_offset + entry.st_name);
            // Bounds the name by the rest of the string table, as the last name may lack its zero.
            const size_t room = names.sh_size - entry.st_name;
            if (strnlen(name, room) != symbol.size() ||
                std::memcmp(name, symbol.data(), symbol.size()) != 0)
                continue;

            Elf64_Shdr holder;
            // A symbol's value is an address, not a file offset, so a real section is needed to
            // translate it. Reserved indexes name no section, and a NOBITS section has no bytes in
            // the file.
            if (ELF64_ST_TYPE(entry.st_info) != STT_OBJECT || entry.st_shndx >= SHN_LORESERVE ||
                !readSection(file, header, entry.st_shndx, holder) ||
                holder.sh_type == SHT_NOBITS || entry.st_value < holder.sh_addr ||
                entry.st_value - holder.sh_addr >= holder.sh_size)
                return unreadable("exports " + symbol + " but not as string data");
            // With value 0x2010 in a section at address 0x2000, file offset 0x1000 and size 0x40,
            // start is 0x1010 and length 0x30; a symbol size of 9 then cuts length to 9.
            const unsigned long long start = holder.sh_offset + (entry.st_value - holder.sh_addr);
            unsigned long long length = holder.sh_size - (entry.st_value - holder.sh_addr);
            if (entry.st_size > 0 && entry.st_size < length) length = entry.st_size;
            if (!file.contains(start, length)) return unreadable("is a damaged module");
            const size_t textLength = strnlen(file.at(start), length);
            if (textLength == length)
                return unreadable("exports " + symbol + " without a terminating zero");
            value.assign(file.at(start), textLength);
            return ExportedString::Found;
        }
    }
    return ExportedString::NotExported;
}

}  // namespace host
