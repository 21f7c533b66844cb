#include "formats/FieldEncodings.h"
#include "formats/PackedDecimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Each case gives its result as text: a number read, the bytes written (hex), a flag byte
// after a change (hex) or a bit test (true/false).
template <class Read> std::string Reading(Read read, const char* bytes) {
    ByteReader in(QByteArray::fromHex(bytes));
    return std::to_string(read(in));
}

template <class Value, class Write> std::string Writing(Write write, Value value) {
    ByteWriter out;
    write(out, value);
    return out.Result().toHex(' ').toUpper().toStdString();
}

// A packed field read from bytes: the bytes it writes back, untouched and then given the value
// it reads as.
template <class Field> std::string Keeping(const char* bytes) {
    Field field;
    const QByteArray read = QByteArray::fromHex(bytes);
    std::copy_n(read.constData(), Field::Size, reinterpret_cast<char*>(field.Bytes.data()));
    const auto hex = [&field] {
        return QByteArray(reinterpret_cast<const char*>(field.Bytes.data()), Field::Size)
            .toHex(' ')
            .toUpper()
            .toStdString();
    };
    const std::string kept = hex();
    field.Set(field.Value());
    return kept + " until given " + std::to_string(field.Value()) + ": " + hex();
}

std::string Changing(quint8 byte, int bit, int mode) {
    SetFlagBit(byte, bit, mode);
    return QByteArray(1, static_cast<char>(byte)).toHex().toUpper().toStdString();
}

std::string Testing(quint8 byte, int bit) {
    return TestFlagBit(byte, bit) ? "true" : "false";
}

struct Case {
    const char* What;
    std::function<std::string()> Run;
    std::string Expected;
};

TEST(FieldEncodings, EdgeCases) {
    const Case cases[] = {
        {"LE16 reads low byte first", [] { return Reading(ReadLE16, "34 12"); }, "4660"},
        {"LE16 writes low byte first", [] { return Writing(WriteLE16, 4660u); }, "34 12"},
        {"LE16 drops higher bits", [] { return Writing(WriteLE16, 70000u); }, "70 11"},
        {"LE16 writes 65536 as zero", [] { return Writing(WriteLE16, 65536u); }, "00 00"},
        {"LE16 writes -1 as FF FF", [] { return Writing(WriteLE16, quint32(-1)); }, "FF FF"},
        {"LE16 past the end", [] { return Reading(ReadLE16, ""); }, "65535"},
        {"LE16 half past the end", [] { return Reading(ReadLE16, "34"); }, "65332"},
        {"LE32 reads", [] { return Reading(ReadLE32, "10 27 00 00"); }, "10000"},
        {"LE32 writes", [] { return Writing(WriteLE32, 300u); }, "2C 01 00 00"},
        {"LE32 keeps all four bytes", [] { return Writing(WriteLE32, 0xF1E2D3C4u); },
         "C4 D3 E2 F1"},
        {"LE32 past the end", [] { return Reading(ReadLE32, ""); }, "4294967295"},
        {"BCD2 reads", [] { return Reading(ReadBCD2, "42"); }, "42"},
        {"BCD2 reads a units nibble over 9", [] { return Reading(ReadBCD2, "0A"); }, "10"},
        {"BCD2 reads a tens nibble over 9", [] { return Reading(ReadBCD2, "A0"); }, "100"},
        {"BCD2 reads FF", [] { return Reading(ReadBCD2, "FF"); }, "165"},
        {"BCD2 past the end", [] { return Reading(ReadBCD2, ""); }, "165"},
        {"BCD2 writes 42", [] { return Writing(WriteBCD2, quint8(42)); }, "42"},
        {"BCD2 writes 99", [] { return Writing(WriteBCD2, quint8(99)); }, "99"},
        {"BCD2 writes 100", [] { return Writing(WriteBCD2, quint8(100)); }, "A0"},
        {"BCD2 writes 159", [] { return Writing(WriteBCD2, quint8(159)); }, "F9"},
        {"BCD2 wraps at 160", [] { return Writing(WriteBCD2, quint8(160)); }, "00"},
        {"BCD2 wraps 175", [] { return Writing(WriteBCD2, quint8(175)); }, "15"},
        {"BCD2 wraps 255", [] { return Writing(WriteBCD2, quint8(255)); }, "95"},
        {"BCD4L writes low pair first", [] { return Writing(WriteBCD4L, 1234u); }, "34 12"},
        {"BCD4H writes high pair first", [] { return Writing(WriteBCD4H, 1234u); }, "12 34"},
        {"BCD4L reads low pair first", [] { return Reading(ReadBCD4L, "34 12"); }, "1234"},
        {"BCD4H reads high pair first", [] { return Reading(ReadBCD4H, "12 34"); }, "1234"},
        {"BCD4L reads 9999", [] { return Reading(ReadBCD4L, "99 99"); }, "9999"},
        {"BCD4L reads FF FF", [] { return Reading(ReadBCD4L, "FF FF"); }, "16665"},
        {"BCD4H past the end", [] { return Reading(ReadBCD4H, ""); }, "16665"},
        {"BCD4L high pair of 10000", [] { return Writing(WriteBCD4L, 10000u); }, "00 A0"},
        {"BCD4H high pair wraps at 25600", [] { return Writing(WriteBCD4H, 25600u); }, "00 00"},
        {"BCD4H high pair 175 wraps", [] { return Writing(WriteBCD4H, 17599u); }, "15 99"},
        {"BCD8L reads low pair first", [] { return Reading(ReadBCD8L, "43 40 02 00"); }, "24043"},
        {"BCD8L writes low pair first", [] { return Writing(WriteBCD8L, 24043u); }, "43 40 02 00"},
        {"BCD8L writes all four bytes", [] { return Writing(WriteBCD8L, 5000u); }, "00 50 00 00"},
        {"BCD8L reads 99999999", [] { return Reading(ReadBCD8L, "99 99 99 99"); }, "99999999"},
        {"BCD8L writes 99999999", [] { return Writing(WriteBCD8L, 99999999u); }, "99 99 99 99"},
        {"BCD8L reads a nibble over 9", [] { return Reading(ReadBCD8L, "00 00 1A 00"); }, "200000"},
        {"BCD8L reads FF FF FF FF", [] { return Reading(ReadBCD8L, "FF FF FF FF"); }, "166666665"},
        {"BCD8L past the end", [] { return Reading(ReadBCD8L, "01"); }, "166666501"},
        {"BCD8L top pair of 100000000", [] { return Writing(WriteBCD8L, 100000000u); },
         "00 00 00 A0"},
        {"BCD2 field keeps a nibble over 9", [] { return Keeping<Bcd2Field>("1A"); },
         "1A until given 20: 20"},
        {"BCD4L field keeps a nibble over 9", [] { return Keeping<Bcd4LField>("1A 00"); },
         "1A 00 until given 20: 20 00"},
        {"BCD8L field keeps a nibble over 9", [] { return Keeping<Bcd8LField>("43 40 1A 00"); },
         "43 40 1A 00 until given 204043: 43 40 20 00"},
        {"setting bit 4", [] { return Changing(0x00, 4, 1); }, "10"},
        {"clearing bit 0", [] { return Changing(0xFF, 0, 0); }, "FE"},
        {"setting a set bit", [] { return Changing(0x81, 7, 1); }, "81"},
        {"mode 2 changes nothing", [] { return Changing(0x5A, 0, 2); }, "5A"},
        {"bit 8 cannot be set", [] { return Changing(0x00, 8, 1); }, "00"},
        {"testing a set bit", [] { return Testing(0x80, 7); }, "true"},
        {"testing a clear bit", [] { return Testing(0x7F, 7); }, "false"},
        {"testing bit 8", [] { return Testing(0xFF, 8); }, "false"},
        {"a block past the end keeps the rest of its destination",
         [] {
             ByteReader in(QByteArray::fromHex("01"));
             char destination[3] = {'a', 'b', 'c'};
             in.Take(destination, 3);
             return QByteArray(destination, 3).toHex(' ').toUpper().toStdString();
         },
         "01 62 63"},
        {"reads carry on after a read past the end",
         [] {
             ByteReader in(QByteArray::fromHex("11 22 33"));
             char skipped[4];
             in.Take(skipped, 4);
             const quint32 value = ReadLE16(in);
             return std::to_string(value) + " at " + std::to_string(in.Position());
         },
         "65535 at 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Run(), c.Expected);
    }
}

} // namespace
