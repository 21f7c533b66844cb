#pragma once

#include "formats/FieldEncodings.h"
#include "formats/FieldName.h"
#include "formats/FieldNotes.h"
#include "formats/PackedDecimal.h"

#include <array>
#include <utility>

// The reading side of a record's field walk: each call fills one field from the buffer.
// Its twin FieldWriter has the same calls, so one walk serves both directions.
class FieldReader : public FieldNotesIgnored<FieldReader> {
public:
    explicit FieldReader(QByteArray bytes) : In(std::move(bytes)) {}

    // The offset was proven when the walk compiled (FieldWalk.h); reading just goes on.
    FieldReader& At(qsizetype) { return *this; }

    // An uninterpreted run, and a name: both are taken as they stand.
    template <class T, std::size_t N> FieldReader& Raw(FieldName, std::array<T, N>& run) {
        static_assert(sizeof(T) == 1, "raw runs are bytes");
        In.Take(reinterpret_cast<char*>(run.data()), static_cast<qsizetype>(N));
        return *this;
    }
    template <std::size_t N> FieldReader& Name(FieldName name, std::array<char, N>& text) {
        return Raw(name, text);
    }
    FieldReader& Byte(FieldName, quint8& value) {
        In.Take(reinterpret_cast<char*>(&value), 1);
        return *this;
    }
    FieldReader& Le16(FieldName, quint32& value) {
        value = ReadLE16(In);
        return *this;
    }
    FieldReader& Le32(FieldName, quint32& value) {
        value = ReadLE32(In);
        return *this;
    }
    // A packed-decimal field that keeps its bytes: they are taken as they stand.
    FieldReader& Bcd2(FieldName name, Bcd2Field& field) { return Raw(name, field.Bytes); }
    FieldReader& Bcd4L(FieldName name, Bcd4LField& field) { return Raw(name, field.Bytes); }
    FieldReader& Bcd4H(FieldName name, Bcd4HField& field) { return Raw(name, field.Bytes); }
    FieldReader& Bcd8L(FieldName name, Bcd8LField& field) { return Raw(name, field.Bytes); }
    // Whatever follows the record in the file.
    FieldReader& Rest(FieldName, QByteArray& rest) {
        rest = In.TakeRest();
        return *this;
    }

private:
    ByteReader In;
};
