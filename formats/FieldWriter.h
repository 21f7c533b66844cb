/*
 * Turns a record's fields into the bytes of a file. Each call appends its field to one buffer and
 * returns the writer, so a walk chains the calls and their order alone decides where a field
 * lands. Field names are never written.
 */
#pragma once

#include "formats/FieldEncodings.h"
#include "formats/FieldName.h"
#include "formats/FieldNotes.h"
#include "formats/PackedDecimal.h"

#include <array>

// The writing side of a record's field walk; see FieldReader.
class FieldWriter : public FieldNotesIgnored<FieldWriter> {
public:
    // The offset was proven when the walk compiled (FieldWalk.h); writing just goes on.
    FieldWriter& At(qsizetype) { return *this; }

    template <class T, std::size_t N> FieldWriter& Raw(FieldName, const std::array<T, N>& run) {
        // N counts elements, and only with one-byte elements is it also the number of bytes to
        // put.
        static_assert(sizeof(T) == 1, "raw runs are bytes");
        Out.Put(reinterpret_cast<const char*>(run.data()), static_cast<qsizetype>(N));
        return *this;
    }
    template <std::size_t N> FieldWriter& Name(FieldName name, const std::array<char, N>& text) {
        return Raw(name, text);
    }
    FieldWriter& Byte(FieldName, quint8 value) {
        Out.Put(value);
        return *this;
    }
    // The value comes in 32 bits but the field is two bytes wide (LayoutCheck counts 2), so it has
    // room for 0 to 65535.
    FieldWriter& Le16(FieldName, quint32 value) {
        WriteLE16(Out, value);
        return *this;
    }
    FieldWriter& Le32(FieldName, quint32 value) {
        WriteLE32(Out, value);
        return *this;
    }
    FieldWriter& Bcd2(FieldName name, const Bcd2Field& field) { return Raw(name, field.Bytes); }
    FieldWriter& Bcd4L(FieldName name, const Bcd4LField& field) { return Raw(name, field.Bytes); }
    FieldWriter& Bcd4H(FieldName name, const Bcd4HField& field) { return Raw(name, field.Bytes); }
    FieldWriter& Bcd8L(FieldName name, const Bcd8LField& field) { return Raw(name, field.Bytes); }
    // Comes last in a walk: LayoutCheck takes no field after it.
    FieldWriter& Rest(FieldName, const QByteArray& rest) {
        Out.Put(rest.constData(), rest.size());
        return *this;
    }

    const QByteArray& Result() const { return Out.Result(); }

private:
    ByteWriter Out;
};
