#pragma once

#include "formats/FieldEncodings.h"
#include "formats/PackedDecimal.h"

#include <array>

// The writing side of a record's field walk; see FieldReader.
class FieldWriter {
public:
    // The offset was proven when the walk compiled (FieldWalk.h); writing just goes on.
    FieldWriter& At(qsizetype) { return *this; }

    template <class T, std::size_t N> void Raw(const std::array<T, N>& run) {
        static_assert(sizeof(T) == 1, "raw runs are bytes");
        Out.Put(reinterpret_cast<const char*>(run.data()), static_cast<qsizetype>(N));
    }
    void Byte(quint8 value) { Out.Put(value); }
    void Le16(quint32 value) { WriteLE16(Out, value); }
    void Le32(quint32 value) { WriteLE32(Out, value); }
    void Bcd2(const Bcd2Field& field) { Raw(field.Bytes); }
    void Bcd4L(const Bcd4LField& field) { Raw(field.Bytes); }
    void Bcd4H(const Bcd4HField& field) { Raw(field.Bytes); }
    void Rest(const QByteArray& rest) { Out.Put(rest.constData(), rest.size()); }

    const QByteArray& Result() const { return Out.Result(); }

private:
    ByteWriter Out;
};
