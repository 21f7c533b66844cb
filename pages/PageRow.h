#pragma once

#include "pages/FieldPath.h"
#include "pages/NibbleLetters.h"
#include "platform/DialogTemplate.h"

#include <QString>

#include <functional>
#include <optional>

struct ItemList;

// One field of a page, stated once: its control (id, place, size, tip, accessible name), its
// label, and what it shows. The page framework derives from a page's rows the dialog template
// (row order is template order, so it is the tab order), the data exchange, the mapping to the
// record, the check boxes, the item lists and which controls validate or check the file when
// the focus leaves or enters them. A number's range and a code's names are the record
// field's own (formats/RecordField.h): a page does not restate them.
//
//     Bound(Edit(Id::Strength, 58, 104, 22, "Determines ..."), Shown("strength"))
//         .Labelled(Text("Strength", 16, 105, 28)),
//     Picker(List(Id::WeaponList, 178, 69, 60, 180, Weapons()), PartyWeapons),
//     Bound(Edit(Id::WeaponQuantity, 300, 69, 26), Picked("weaponCounts", PartyWeapons)),
//     Bound(CheckBox(Id::Wheel, "Wheel", 277, 162, 37), Party("moreQuestItems")).Bit(1),
struct PageRow {
    enum class Role {
        Decoration, // a group box or a label of no field: template only
        Field,      // a control of a record field; its kind follows the field's meaning
        ItemPick,   // a list that picks which entry of a store the count controls show
        Characters, // the list that picks the character shown
        GoTo,       // the "Go to" list
        PageOwn,    // a control of no field kind: the page maps or reads it itself
    };

    PageRow(ControlSpec control) : Control(std::move(control)) {} // a decoration

    ControlSpec Control;
    std::optional<ControlSpec> Label;
    Role What = Role::Decoration;
    FieldPath Field;
    ItemList* Items = nullptr; // ItemPick
    // A check box of one bit of its byte; without one, of a whole byte held when not zero.
    std::function<int()> BitIndex;
    std::optional<int> FixedBit; // empty where a list picks the bit

    NibbleLetters::Nibble Nibble = NibbleLetters::Nibble::High; // a letter of a position byte
    bool ExchangedSigned = false; // a number the exchange scans as signed ("%ld")
    std::optional<bool> ValidatesOnLeave;
    bool ChecksFileOnEnter = true;
    bool CommitsOnPick = false;
    FieldPath Copy; // a second field the game keeps the same number in

    // What the control holds between the exchange and the record.
    quint32 Unsigned = 0;
    qint32 Signed = 0;
    QString Text;

    // A control the player reads and never changes: its value comes from the record only.
    bool IsReadOnly() const { return Control.Kind == ControlKind::ReadOnlyEdit; }

    PageRow&& Labelled(ControlSpec label) && {
        label.LabelFor = Control.Id;
        Label = std::move(label);
        return std::move(*this);
    }
    PageRow&& Named(const QString& accessibleName) && {
        Control.AccessibleName = accessibleName;
        return std::move(*this);
    }
    PageRow&& Bit(int bit) && {
        FixedBit = bit;
        return std::move(*this).BitOf([bit] { return bit; });
    }
    PageRow&& BitOf(std::function<int()> bit) && {
        BitIndex = std::move(bit);
        return std::move(*this);
    }
    PageRow&& Letter(NibbleLetters::Nibble nibble) && {
        Nibble = nibble;
        return std::move(*this);
    }
    PageRow&& ScannedSigned() && {
        ExchangedSigned = true;
        return std::move(*this);
    }
    // A number left without validating it: the page checks it with the others on a command.
    PageRow&& NotValidatedOnLeave() && {
        ValidatesOnLeave = false;
        return std::move(*this);
    }
    // A control that validates on leaving although the page's policy leaves it out, such as a
    // read-only edit the focus reaches; as every such control, it checks the file on entering.
    PageRow&& ValidatedOnLeave() && {
        ValidatesOnLeave = true;
        return std::move(*this);
    }
    // A number the game keeps twice: a change is stored in that field too.
    PageRow&& AlsoStoredIn(FieldPath copy) && {
        Copy = std::move(copy);
        return std::move(*this);
    }
    // A control that does not check the file on disk for a change when it takes the focus.
    PageRow&& FileNotCheckedOnEnter() && {
        ChecksFileOnEnter = false;
        return std::move(*this);
    }
    // A pick of this list is stored at once, the page's other fields committed first.
    PageRow&& CommittedOnPick() && {
        CommitsOnPick = true;
        return std::move(*this);
    }
};

// A control bound to a record field.
inline PageRow Bound(ControlSpec control, FieldPath field) {
    PageRow row(std::move(control));
    row.What = PageRow::Role::Field;
    row.Field = std::move(field);
    return row;
}

// The list that picks which entry of a store the count controls show.
inline PageRow Picker(ControlSpec list, ItemList& items) {
    PageRow row(std::move(list));
    row.What = PageRow::Role::ItemPick;
    row.Items = &items;
    return row;
}

// The list of the characters' names: it names, in the review of changes, the name field too.
inline PageRow CharacterList(ControlSpec list) {
    PageRow row(std::move(list));
    row.What = PageRow::Role::Characters;
    row.Field = {QStringLiteral("characters[].name"), {}};
    return row;
}

inline PageRow GoToList(ControlSpec list) {
    PageRow row(std::move(list));
    row.What = PageRow::Role::GoTo;
    return row;
}

// A control that no row kind fits, exchanged into Row(id).Text (a list's pick, an edit's
// text): the page's own handlers read it, or its DeclareMapping binds it to the record. A list
// starts at its first entry.
inline PageRow PageOwn(ControlSpec control) {
    PageRow row(std::move(control));
    row.What = PageRow::Role::PageOwn;
    if (IsCombo(row.Control.Kind))
        row.Text = row.Control.Entries.value(0);
    return row;
}
