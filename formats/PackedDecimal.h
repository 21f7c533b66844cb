#pragma once

#include "formats/FieldEncodings.h"

#include <algorithm>
#include <array>

// A packed-decimal field that holds the bytes it was read from. Its value is their reading
// by the encoding's rules (0x1A reads as 20); only giving it a value writes new bytes. A byte
// with a nibble above 9, which the games never write but a damaged or hand-edited file may
// hold, so survives every save until the user changes that field: decoding and encoding it
// again would turn 0x1A into 0x20.
template <class Codec> class PackedDecimal {
public:
    static constexpr qsizetype Size = Codec::Size;

    PackedDecimal() = default;
    explicit PackedDecimal(quint32 value) { Set(value); }
    explicit operator quint32() const { return Value(); }

    quint32 Value() const {
        ByteReader in(QByteArray(reinterpret_cast<const char*>(Bytes.data()), Size));
        return Codec::Read(in);
    }
    void Set(quint32 value) {
        ByteWriter out;
        Codec::Write(out, value);
        std::copy_n(out.Result().constData(), Size, reinterpret_cast<char*>(Bytes.data()));
    }

    std::array<quint8, Size> Bytes{};
};

namespace PackedCodec {
struct Bcd2 {
    static constexpr qsizetype Size = 1;
    static quint32 Read(ByteReader& in) { return ReadBCD2(in); }
    // A one-byte field takes the value's low eight bits, as the encoding's write does.
    static void Write(ByteWriter& out, quint32 value) { WriteBCD2(out, quint8(value)); }
};
struct Bcd4L {
    static constexpr qsizetype Size = 2;
    static quint32 Read(ByteReader& in) { return ReadBCD4L(in); }
    static void Write(ByteWriter& out, quint32 value) { WriteBCD4L(out, value); }
};
struct Bcd4H {
    static constexpr qsizetype Size = 2;
    static quint32 Read(ByteReader& in) { return ReadBCD4H(in); }
    static void Write(ByteWriter& out, quint32 value) { WriteBCD4H(out, value); }
};
struct Bcd8L {
    static constexpr qsizetype Size = 4;
    static quint32 Read(ByteReader& in) { return ReadBCD8L(in); }
    static void Write(ByteWriter& out, quint32 value) { WriteBCD8L(out, value); }
};
} // namespace PackedCodec

using Bcd2Field = PackedDecimal<PackedCodec::Bcd2>;
using Bcd4LField = PackedDecimal<PackedCodec::Bcd4L>;
using Bcd4HField = PackedDecimal<PackedCodec::Bcd4H>;
using Bcd8LField = PackedDecimal<PackedCodec::Bcd8L>;
