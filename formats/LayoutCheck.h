#pragma once

#include "formats/FieldEncodingRange.h"
#include "formats/FieldName.h"
#include "formats/FieldNotes.h"
#include "formats/PackedDecimal.h"

#include <QByteArray>

#include <array>

// The compile-time side of a record's field walk (see FieldWalk.h): it has the calls of
// FieldReader and FieldWriter, but moves no bytes. It counts them, and a field that is not
// where the walk's At() says it is, one that comes after the rest of the file, or a range the
// field's encoding cannot hold, makes the walk no constant expression.
class LayoutCheck : public FieldNotesIgnored<LayoutCheck> {
public:
    constexpr LayoutCheck& At(qsizetype offset) {
        if (offset != Pos)
            FieldIsNotAtItsStatedOffset();
        return *this;
    }

    template <class T, std::size_t N>
    constexpr LayoutCheck& Raw(FieldName, const std::array<T, N>&) {
        static_assert(sizeof(T) == 1, "raw runs are bytes");
        return Take(qsizetype(N), FieldEncoding::Raw);
    }
    template <std::size_t N> constexpr LayoutCheck& Name(FieldName, const std::array<char, N>&) {
        return Take(qsizetype(N), FieldEncoding::Name);
    }
    constexpr LayoutCheck& Byte(FieldName, const quint8&) { return Take(1, FieldEncoding::Byte); }
    constexpr LayoutCheck& Le16(FieldName, const quint32&) { return Take(2, FieldEncoding::Le16); }
    constexpr LayoutCheck& Le32(FieldName, const quint32&) { return Take(4, FieldEncoding::Le32); }
    constexpr LayoutCheck& Bcd2(FieldName, const Bcd2Field&) {
        return Take(Bcd2Field::Size, FieldEncoding::Bcd2);
    }
    constexpr LayoutCheck& Bcd4L(FieldName, const Bcd4LField&) {
        return Take(Bcd4LField::Size, FieldEncoding::Bcd4L);
    }
    constexpr LayoutCheck& Bcd4H(FieldName, const Bcd4HField&) {
        return Take(Bcd4HField::Size, FieldEncoding::Bcd4H);
    }
    constexpr LayoutCheck& Bcd8L(FieldName, const Bcd8LField&) {
        return Take(Bcd8LField::Size, FieldEncoding::Bcd8L);
    }
    constexpr LayoutCheck& Rest(FieldName, const QByteArray&) {
        Ended = true;
        return *this;
    }

    // A range must fit what the field's encoding holds, in shown units.
    constexpr LayoutCheck& Scale(int scale) {
        LastScale = scale;
        return *this;
    }
    constexpr LayoutCheck& Range(qint64 min, qint64 max) {
        const auto [low, high] = EncodingRange(Last, min < 0);
        if (low == high || min > max || min * LastScale < low || max * LastScale > high)
            RangeTheEncodingCannotHold();
        return *this;
    }

    // Where the walk's fields end; whatever a file holds past the rest is not counted.
    constexpr qsizetype Size() const { return Pos; }

private:
    constexpr LayoutCheck& Take(qsizetype count, FieldEncoding encoding) {
        if (Ended)
            FieldAfterTheRestOfTheFile();
        Pos += count;
        Last = encoding;
        LastScale = 1;
        return *this;
    }

    // None is constexpr, so reaching one stops the walk, and the compiler names the call in
    // the walk that led there.
    static void FieldIsNotAtItsStatedOffset() {}
    static void FieldAfterTheRestOfTheFile() {}
    static void RangeTheEncodingCannotHold() {}

    qsizetype Pos = 0;
    bool Ended = false;
    FieldEncoding Last = FieldEncoding::Raw;
    int LastScale = 1;
};
