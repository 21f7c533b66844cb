#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QComboBox;

// The "Name" list of a page that shows one character of a party at a time. It picks by
// position, so two characters with the same name both stay editable, and after every
// refresh it shows the character actually being edited.
//
// Usage, in the page's constructor:
//     Selector = {Id::Name, int(SavedGame.Characters.size()),
//                 [this](int k) { return std::span<char>(SavedGame.Characters[k].Name); }};
//     UseCharacterSelector(Selector);
// and its row is a CharacterList; the rows of the character shown find their fields anew each
// time, through Party("strength").Within("characters", [this] { return Selector.Current; }).
// The combo is not exchanged: picking by text would lose equal names. The page
// commits the edits of the character shown so far before switching, and rebuilds the list
// from the names after each refresh. The list is no place to type a name; Rename is.
struct CharacterSelector {
    int ComboId = -1;
    int Count = 0;                                 // characters in the record
    std::function<std::span<char>(int)> NameBytes; // character k's name, as stored
    // Shown for an empty name, "%1" standing for its position from 1; empty: a blank entry.
    QString EmptyName;
    int Current = 0; // the character the page's controls edit
    // Makes a whole character of a name given to an empty slot; false: the name alone is stored.
    std::function<bool(int, const QString&)> Create;

    QStringList Names() const;
    // Refills the list and selects the current character.
    void Show(QComboBox* combo) const;
    // The character at a picked position; false when there is none (nothing changes).
    bool Pick(int position);
    // The shown character's name, and storing a new one (zero-padded, cut to its field); an
    // empty slot named is made a new character where the page can.
    QString CurrentName() const;
    int NameLength() const;
    void SetCurrentName(const QString& name) const;
};
