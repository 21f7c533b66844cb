#pragma once

#include <QStringList>
#include <QtGlobal>

class CodeList;

// The name tables a walk refers to, as functions: a walk that mentions them still runs at
// compile time.
using NameTable = const QStringList& (*)();
using CodeTable = const CodeList& (*)();

// What a walk says of a field besides its place and encoding, stated right after it:
//     io.At(0x144).Le16("gold", r.Gold).Range(0, 9999);
//     io.At(at + 0x25).Byte(c("class"), ch.Class).Codes(UltimaIVNames::ClassCodes);
// Reading and writing pass over these; the listing keeps them.
template <class Io> class FieldNotesIgnored {
public:
    // The range a page or a command line takes, in shown units; without one, the encoding's.
    constexpr Io& Range(qint64, qint64) { return Self(); }
    // The stored value is the shown one times scale.
    constexpr Io& Scale(int) { return Self(); }
    constexpr Io& Codes(CodeTable) { return Self(); }
    // A byte of flags: names() gives each bit's name, bit 0 first.
    constexpr Io& Bits(NameTable) { return Self(); }
    // An element of a store: names()[index] is the item it counts.
    constexpr Io& Items(NameTable) { return Self(); }
    // A position byte shown as two letters A..P, one per nibble.
    constexpr Io& Letters() { return Self(); }
    // A byte held when not zero.
    constexpr Io& YesNo() { return Self(); }

protected:
    constexpr Io& Self() { return static_cast<Io&>(*this); }
};
