#pragma once

#include "formats/FieldEncodings.h"
#include "formats/PackedDecimal.h"

#include <array>
#include <utility>

// The reading side of a record's field walk: each call fills one field from the buffer.
// Its twin FieldWriter has the same calls, so one walk serves both directions.
class FieldReader {
public:
    explicit FieldReader(QByteArray bytes) : In(std::move(bytes)) {}

    // The offset was proven when the walk compiled (FieldWalk.h); reading just goes on.
    FieldReader& At(qsizetype) { return *this; }

    template <class T, std::size_t N> void Raw(std::array<T, N>& run) {
        static_assert(sizeof(T) == 1, "raw runs are bytes");
        In.Take(reinterpret_cast<char*>(run.data()), static_cast<qsizetype>(N));
    }
    void Byte(quint8& value) { In.Take(reinterpret_cast<char*>(&value), 1); }
    void Le16(quint32& value) { value = ReadLE16(In); }
    void Le32(quint32& value) { value = ReadLE32(In); }
    // A packed-decimal field that keeps its bytes: they are taken as they stand.
    void Bcd2(Bcd2Field& field) { Raw(field.Bytes); }
    void Bcd4L(Bcd4LField& field) { Raw(field.Bytes); }
    void Bcd4H(Bcd4HField& field) { Raw(field.Bytes); }
    // Whatever follows the record in the file.
    void Rest(QByteArray& rest) { rest = In.TakeRest(); }

private:
    ByteReader In;
};
