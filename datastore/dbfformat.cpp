/*
 * Encodes and checks the fixed binary header of a DBF table. layoutFor derives field offsets and
 * the record and header lengths from a field list. encodeHeader writes those lengths, with the
 * version, update date, record count and field descriptors, as little-endian bytes. checkHeader
 * reverses that for a header read from disk: it returns an empty string on success and otherwise a
 * short reason, and fills layout only when every check passes. The stored lengths and count are
 * read through the same little-endian helpers the encoder uses, so a header written here passes
 * its own check.
 */
#include "dbfformat.h"

#include "calcutils/errors.h"

#include <cstring>

namespace dbf {

namespace {

// Reads up to four bytes, least significant first, building from the top byte down: bytes 0x10
// 0x27 read as two bytes give 0x2710, which is 10000.
std::uint32_t readLe(const unsigned char *p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// Stores the low bytes of value, least significant first; bits above what the bytes can hold are
// dropped, which is why layoutFor keeps both lengths under 0xFFFF before they are written as two
// bytes.
void writeLe(std::uint32_t value, unsigned char *p, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        p[i] = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
}

}  // namespace

Layout layoutFor(std::vector<FieldDef> fields)
{
    Layout layout;
    // Starts at 1, not 0, because the first byte of each record is its deleted flag. Two fields of
    // widths 10 and 8 get offsets 1 and 11 and a record length of 19.
    std::uint64_t recordLength = 1;
    for (const FieldDef &def : fields) {
        layout.offsets.push_back(static_cast<int>(recordLength));
        recordLength += static_cast<std::uint64_t>(def.width);
    }
    // The fixed header, one descriptor per field and the one-byte terminator, summed in 64 bits so
    // a long field list cannot wrap before the 0xFFFF test; the header stores both lengths in two
    // bytes.
    const std::uint64_t headerLength = kHeaderSize + kDescriptorSize * fields.size() + 1;
    if (recordLength > 0xFFFF || headerLength > 0xFFFF)
        throw AppError("Too many fields for one table");
    layout.fields = std::move(fields);
    layout.recordLength = static_cast<std::uint32_t>(recordLength);
    layout.headerLength = static_cast<std::uint32_t>(headerLength);
    return layout;
}

void encodeRecordCount(std::uint32_t recordCount, unsigned char out[4])
{
    writeLe(recordCount, out, 4);
}

void encodeUpdateDate(int year, int month, int day, unsigned char out[3])
{
    // One byte of years since 1900.
    out[0] = static_cast<unsigned char>(year - 1900);
    out[1] = static_cast<unsigned char>(month);
    out[2] = static_cast<unsigned char>(day);
}

std::vector<unsigned char> encodeHeader(const Layout &layout, std::uint32_t recordCount, int year, int month, int day)
{
    // Zero-filled, so unused header bytes and the tail of each descriptor's 11-byte name area stay
    // zero; checkHeader's strnlen ends a shorter name at that zero.
    std::vector<unsigned char> bytes(layout.headerLength, 0);
    bytes[0] = kVersion;
    encodeUpdateDate(year, month, day, &bytes[1]);
    encodeRecordCount(recordCount, &bytes[4]);
    writeLe(layout.headerLength, &bytes[8], 2);
    writeLe(layout.recordLength, &bytes[10], 2);
    bytes[29] = kCodePageUsDos;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const FieldDef &def = layout.fields[i];
        unsigned char *d = &bytes[kHeaderSize + kDescriptorSize * i];
        std::memcpy(d, def.name.data(), def.name.size());
        d[11] = static_cast<unsigned char>(def.type);
        writeLe(static_cast<std::uint32_t>(layout.offsets[i]), d + 12, 4);
        d[16] = static_cast<unsigned char>(def.width);
        d[17] = static_cast<unsigned char>(def.decimals);
    }
    bytes[layout.headerLength - 1] = kTerminator;
    return bytes;
}

std::uint32_t storedHeaderLength(const unsigned char *header)
{
    return readLe(header + 8, 2);
}

std::uint32_t storedRecordCount(const unsigned char *header)
{
    return readLe(header + 4, 4);
}

std::string checkHeader(const unsigned char *header, std::size_t size, std::uint64_t fileSize, Layout &layout,
                        std::uint32_t &recordCount)
{
    if (size < kHeaderSize + 1)
        return "file too short for a table header";
    if (header[0] != kVersion)
        return "unsupported DBF version";
    const std::uint32_t headerLength = storedHeaderLength(header);
    // size is the number of header bytes the caller passed in, and the stored header length must
    // match it exactly.
    if (headerLength != size)
        return "wrong header length";
    if (headerLength > fileSize)
        return "header longer than the file";

    std::vector<FieldDef> fields;
    std::size_t pos = kHeaderSize;
    // Descriptors follow the fixed header until the terminator byte; each one must end before the
    // header's last byte, which leaves room for the terminator.
    while (pos < size && header[pos] != kTerminator) {
        if (pos + kDescriptorSize > size - 1)
            return "field descriptors not terminated";
        const unsigned char *d = header + pos;
        const char *rawName = reinterpret_cast<const char *>(d);
        const std::string name(rawName, strnlen(rawName, 11));
        if (!validFieldName(name))
            return "a field has an invalid name";
        FieldDef def{name, static_cast<char>(d[11]), d[16], d[17]};
        if (!validFieldShape(def.type, def.width, def.decimals))
            return "field " + name + " has an unsupported type or size";
        for (const FieldDef &other : fields) {
            if (other.name == def.name)
                return "field " + name + " appears twice";
        }
        fields.push_back(std::move(def));
        pos += kDescriptorSize;
    }
    // Running off the end without meeting the terminator means the header has no end mark.
    if (pos >= size)
        return "field descriptors not terminated";
    if (fields.empty())
        return "no fields";

    std::uint64_t recordLength = 1;
    for (const FieldDef &def : fields)
        recordLength += static_cast<std::uint64_t>(def.width);
    if (recordLength != readLe(header + 10, 2))
        return "record length disagrees with its fields";

    recordCount = storedRecordCount(header);
    // Multiplied in 64 bits, so a count near 2^32 times a record length near 0xFFFF cannot wrap.
    // The subtraction cannot go below zero because of the earlier header-length check. The file
    // may hold more bytes than its records, never fewer.
    if (static_cast<std::uint64_t>(recordCount) * recordLength > fileSize - headerLength)
        return "file shorter than its record count says";

    // Rebuilt through layoutFor, so the offsets come from the widths rather than from the stored
    // descriptor offsets, the same values encodeHeader writes.
    layout = layoutFor(std::move(fields));
    // Padding after the terminator (some writers reserve room) is kept as it is.
    layout.headerLength = headerLength;
    return {};
}

}  // namespace dbf
