#pragma once

#include "formats/FieldLister.h"
#include "formats/FieldReader.h"
#include "formats/FieldWriter.h"
#include "formats/LayoutCheck.h"

#include <type_traits>

// A record describes its file once, as a layout: the size of what it reads and one walk
// that names each field in file order, with its encoding and its offset:
//
//     struct Layout {
//         static constexpr qsizetype Size = 820;
//         template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
//             io.At(0x000).Name("name", r.Name);
//             io.At(0x010).Byte("race", r.Race).Codes(UltimaINames::RaceCodes);
//             io.At(0x018).Le16("strength", r.Strength).Range(0, 99);
//             ...
//         }
//     };
//
// FieldWalk::Read and FieldWalk::Write run the walk over the bytes, and FieldWalk::List lists
// its fields by name (formats/RecordField.h): every byte of the file belongs to exactly one
// named field, unknown runs included. Before any of them compiles, LayoutCheck runs the same
// walk at compile time: every At() must meet the field it names, every Range() must fit the
// field's encoding, and the walk must end at Size, so a field added, dropped or resized in the
// wrong place stops the build, in every build type, at the first offset it shifts.
namespace FieldWalk {

// The record the compile-time walk goes through. That walk takes the places of its fields,
// never their values, so a record that no constant expression can build serves all the same.
template <class Record> inline Record Shadow{};

// Where the walk ends; no constant expression when a stated offset is wrong.
template <class Layout, class Record> constexpr qsizetype WalkedSize() {
    LayoutCheck check;
    Layout::Walk(check, Shadow<Record>);
    return check.Size();
}

// The walk runs at compile time: no stated offset is wrong, and nothing follows the rest.
template <class Layout, class Record>
concept WalksAtCompileTime = requires {
    typename std::integral_constant<qsizetype, WalkedSize<Layout, Record>()>;
};

// Every offset the walk states holds, and it ends at the layout's size.
template <class Layout, class Record>
concept OffsetsHold = WalksAtCompileTime<Layout, Record> &&
    (WalkedSize<Layout, Record>() == Layout::Size);

template <class Layout, class Record> void Read(const QByteArray& bytes, Record& record) {
    static_assert(WalkedSize<Layout, Record>() == Layout::Size,
                  "the walk ends before or after Size");
    FieldReader in(bytes);
    Layout::Walk(in, record);
}

template <class Layout, class Record> QByteArray Write(const Record& record) {
    static_assert(WalkedSize<Layout, Record>() == Layout::Size,
                  "the walk ends before or after Size");
    FieldWriter out;
    Layout::Walk(out, record);
    return out.Result();
}

// The record's fields, pointing into record.
template <class Layout, class Record> RecordFields List(Record& record) {
    static_assert(WalkedSize<Layout, Record>() == Layout::Size,
                  "the walk ends before or after Size");
    FieldLister out;
    Layout::Walk(out, record);
    return out.Result();
}

} // namespace FieldWalk
