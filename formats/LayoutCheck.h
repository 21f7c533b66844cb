#pragma once

#include "formats/PackedDecimal.h"

#include <QByteArray>

#include <array>

// The compile-time side of a record's field walk (see FieldWalk.h): it has the calls of
// FieldReader and FieldWriter, but moves no bytes. It counts them, and a field that is not
// where the walk's At() says it is, or one that comes after the rest of the file, makes the
// walk no constant expression.
class LayoutCheck {
public:
    constexpr LayoutCheck& At(qsizetype offset) {
        if (offset != Pos)
            FieldIsNotAtItsStatedOffset();
        return *this;
    }

    template <class T, std::size_t N> constexpr void Raw(const std::array<T, N>&) {
        static_assert(sizeof(T) == 1, "raw runs are bytes");
        Take(qsizetype(N));
    }
    constexpr void Byte(const quint8&) { Take(1); }
    constexpr void Le16(const quint32&) { Take(2); }
    constexpr void Le32(const quint32&) { Take(4); }
    constexpr void Bcd2(const Bcd2Field&) { Take(Bcd2Field::Size); }
    constexpr void Bcd4L(const Bcd4LField&) { Take(Bcd4LField::Size); }
    constexpr void Bcd4H(const Bcd4HField&) { Take(Bcd4HField::Size); }
    constexpr void Rest(const QByteArray&) { Ended = true; }

    // Where the walk's fields end; whatever a file holds past the rest is not counted.
    constexpr qsizetype Size() const { return Pos; }

private:
    constexpr void Take(qsizetype count) {
        if (Ended)
            FieldAfterTheRestOfTheFile();
        Pos += count;
    }

    // Neither is constexpr, so reaching one stops the walk, and the compiler names the call
    // in the walk that led there.
    static void FieldIsNotAtItsStatedOffset() {}
    static void FieldAfterTheRestOfTheFile() {}

    qsizetype Pos = 0;
    bool Ended = false;
};
