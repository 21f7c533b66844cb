/*
 * Builds a record's listing through chained calls. The typed methods hand their encoding and size
 * to Add, which places each field right after the one before, so they must be called in file
 * order. The calls that follow a field refine it, and Result ends the chain by giving the list
 * away.
 */
#pragma once

#include "formats/FieldEncodingRange.h"
#include "formats/FieldName.h"
#include "formats/FieldNotes.h"
#include "formats/PackedDecimal.h"
#include "formats/RecordField.h"

#include <array>

// The listing side of a record's field walk: each call adds one field, with its name, place,
// encoding, range and meaning, pointing at where the record holds it. Moves no bytes.
class FieldLister {
public:
    // The position is ignored: offsets come from the sum of the sizes added so far.
    FieldLister& At(qsizetype) { return *this; }

    template <class T, std::size_t N> FieldLister& Raw(FieldName name, std::array<T, N>& run) {
        // N counts elements but is used as the size in bytes.
        static_assert(sizeof(T) == 1, "raw runs are bytes");
        return Add(name, FieldEncoding::Raw, FieldMeaning::Bytes, qsizetype(N), run.data());
    }
    template <std::size_t N> FieldLister& Name(FieldName name, std::array<char, N>& text) {
        return Add(name, FieldEncoding::Name, FieldMeaning::Text, qsizetype(N), text.data());
    }
    FieldLister& Byte(FieldName name, quint8& value) {
        return Add(name, FieldEncoding::Byte, FieldMeaning::Number, 1, &value);
    }
    // Held in 32 bits but 2 bytes in the file: code following the address must go by the C++ type,
    // not by the size.
    FieldLister& Le16(FieldName name, quint32& value) {
        return Add(name, FieldEncoding::Le16, FieldMeaning::Number, 2, &value);
    }
    FieldLister& Le32(FieldName name, quint32& value) {
        return Add(name, FieldEncoding::Le32, FieldMeaning::Number, 4, &value);
    }
    FieldLister& Bcd2(FieldName name, Bcd2Field& field) {
        return Add(name, FieldEncoding::Bcd2, FieldMeaning::Number, field.Size, &field);
    }
    FieldLister& Bcd4L(FieldName name, Bcd4LField& field) {
        return Add(name, FieldEncoding::Bcd4L, FieldMeaning::Number, field.Size, &field);
    }
    FieldLister& Bcd4H(FieldName name, Bcd4HField& field) {
        return Add(name, FieldEncoding::Bcd4H, FieldMeaning::Number, field.Size, &field);
    }
    FieldLister& Bcd8L(FieldName name, Bcd8LField& field) {
        return Add(name, FieldEncoding::Bcd8L, FieldMeaning::Number, field.Size, &field);
    }
    FieldLister& Rest(FieldName name, QByteArray& rest) {
        // The address is that of the QByteArray itself, not of its data as in Raw. The size is the
        // one it has now, so resizing it later makes the listing stale.
        return Add(name, FieldEncoding::Rest, FieldMeaning::Bytes, rest.size(), &rest);
    }

    // Each of these changes the field added last.
    FieldLister& Range(qint64 min, qint64 max);
    FieldLister& Scale(int scale);
    FieldLister& Codes(CodeTable codes);
    FieldLister& Bits(NameTable names);
    FieldLister& Items(NameTable names);
    FieldLister& Letters();
    FieldLister& YesNo();

    // Moves the list out, so call it once, after the last field.
    RecordFields Result() { return std::move(Fields); }

private:
    FieldLister& Add(FieldName name, FieldEncoding encoding, FieldMeaning meaning, qsizetype size,
                     void* address);

    // The fields hold addresses inside the record, which must stay in place while they are used.
    RecordFields Fields;
    qsizetype Pos = 0;
    int LastIndex = -1; // the index of the field just added, for Items()
};
