#pragma once

#include "formats/FieldEncodings.h"

#include <functional>

// A check box that shows one yes/no property of the record: a flag bit, or on some pages a
// whole byte. A click commits the page's other fields first (CEditorPage::CommitControls)
// and then sets or clears the property; when that commit is refused because a field holds
// a rejected value, the click is undone and the box goes on showing what the record holds.
// The boxes are shown from the record after every refresh.
//
// Usage, in the page's constructor (the byte is found anew each time, so it may belong to
// the selected character or to an entry another list picks):
//     AddFlagBox(FlagBit(Id::Fire, [this]() -> quint8& { return Character().MarksAndCards; }, 5));
//     AddFlagBox({Id::Amulet, [this] { return SavedGame.Amulet != 0; },
//                 [this](bool on) { SavedGame.Amulet = on ? 0xFF : 0x00; }});
// Leave such boxes out of the exchange list and the mapping.
struct FlagBox {
    int Id = -1;
    std::function<bool()> IsSet;
    std::function<void(bool)> Set;
};

// A box for bit (0 = least significant) of the byte that byteRef() returns.
template <class ByteRef> FlagBox FlagBit(int id, ByteRef byteRef, int bit) {
    return {id, [byteRef, bit] { return TestFlagBit(byteRef(), bit); },
            [byteRef, bit](bool on) { SetFlagBit(byteRef(), bit, on ? 1 : 0); }};
}
