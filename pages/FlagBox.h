#pragma once

#include <functional>

// A check box that shows one yes/no property of the record: a flag bit, or on some pages a
// whole byte. A click commits the page's other fields first (CEditorPage::CommitControls)
// and then sets or clears the property; when that commit is refused because a field holds
// a rejected value, the click is undone and the box goes on showing what the record holds.
// The boxes are shown from the record after every refresh. A page states them as rows
// (pages/PageRow.h); the rows make the boxes.
struct FlagBox {
    int Id = -1;
    std::function<bool()> IsSet;
    std::function<void(bool)> Set;
};
