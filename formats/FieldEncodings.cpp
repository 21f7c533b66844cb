/*
 * Turns numbers into the byte layouts of the saved games and back. The wider forms are built from
 * the narrower: eight decimal digits from two four-digit words, each of those from two one-byte
 * pairs. The order of the calls on the cursor is therefore the byte order of the file.
 */
#include "formats/FieldEncodings.h"

quint32 ReadLE16(ByteReader& in) {
    // Two statements, because the order of two Next calls within one expression is unspecified.
    const quint32 low = in.Next();
    const quint32 high = in.Next();
    return low | high << 8;
}

void WriteLE16(ByteWriter& out, quint32 value) {
    out.Put(static_cast<quint8>(value));
    out.Put(static_cast<quint8>(value >> 8));
}

quint32 ReadLE32(ByteReader& in) {
    quint32 value = 0;
    // Widened to 32 unsigned bits first: a byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    for (int shift = 0; shift < 32; shift += 8)
        value |= quint32{in.Next()} << shift;
    return value;
}

void WriteLE32(ByteWriter& out, quint32 value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.Put(static_cast<quint8>(value >> shift));
}

quint8 DecodeBCD2(quint8 byte) {
    return static_cast<quint8>((byte >> 4) * 10 + (byte & 0x0F));
}

quint8 EncodeBCD2(quint8 value) {
    return static_cast<quint8>(value / 10 * 16 + value % 10);
}

quint8 ReadBCD2(ByteReader& in) {
    return DecodeBCD2(in.Next());
}

void WriteBCD2(ByteWriter& out, quint8 value) {
    out.Put(EncodeBCD2(value));
}

namespace {

quint8 LowPair(quint32 value) {
    return static_cast<quint8>(value % 100);
}

quint8 HighPair(quint32 value) {
    // 12345 gives 123 here and 45 as the low pair.
    return static_cast<quint8>(value / 100 % 256);
}

} // namespace

quint32 ReadBCD4L(ByteReader& in) {
    const quint32 low = ReadBCD2(in);
    const quint32 high = ReadBCD2(in);
    return high * 100 + low;
}

void WriteBCD4L(ByteWriter& out, quint32 value) {
    WriteBCD2(out, LowPair(value));
    WriteBCD2(out, HighPair(value));
}

quint32 ReadBCD4H(ByteReader& in) {
    const quint32 high = ReadBCD2(in);
    const quint32 low = ReadBCD2(in);
    return high * 100 + low;
}

void WriteBCD4H(ByteWriter& out, quint32 value) {
    WriteBCD2(out, HighPair(value));
    WriteBCD2(out, LowPair(value));
}

quint32 ReadBCD8L(ByteReader& in) {
    const quint32 low = ReadBCD4L(in);
    const quint32 high = ReadBCD4L(in);
    // Bytes 78 56 34 12 give low 5678 and high 1234, so 12345678.
    return high * 10000 + low;
}

void WriteBCD8L(ByteWriter& out, quint32 value) {
    WriteBCD4L(out, value % 10000);
    WriteBCD4L(out, value / 10000);
}

bool TestFlagBit(quint8 byte, int bit) {
    // The range is tested first, since a shift by a negative count is undefined.
    return bit >= 0 && bit < 8 && (byte >> bit & 1) != 0;
}

void SetFlagBit(quint8& byte, int bit, int mode) {
    if (bit < 0 || bit >= 8)
        return;
    const auto mask = static_cast<quint8>(1u << bit);
    if (mode == 1)
        byte |= mask;
    else if (mode == 0)
        byte &= static_cast<quint8>(~mask);
}
