#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

// The "Name" list of a page that shows one character of a party at a time. It picks by
// position, so two characters with the same name both stay editable, and after every
// refresh it shows the character actually being edited.
//
// Usage, in the page's constructor:
//     Selector = {Id::Name, [this] { return the names of all characters, in record order; }};
//     UseCharacterSelector(Selector);
// and in the mapping, fields of the selected character found anew each time:
//     auto& Character() { return SavedGame.Characters[Selector.Current]; }
//     map.Number(Strength, [this]() -> auto& { return Character().Strength; });
// Leave the combo out of the exchange list: picking by text would lose equal names. The page
// commits the edits of the character shown so far before switching, and rebuilds the list
// from Names after each refresh (an empty name, or one the page spells its own way such as
// "(empty 5)", is just another entry).
struct CharacterSelector {
    int ComboId = -1;
    std::function<QStringList()> Names; // one entry per character, in record order
    int Current = 0;                    // the character the page's controls edit

    // Refills the list and selects the current character.
    void Show(QComboBox* combo) const;
    // The character at a picked position; false when there is none (nothing changes).
    bool Pick(int position);
};
