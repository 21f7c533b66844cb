#pragma once

#include "formats/FieldDiff.h"

#include <QString>

#include <functional>
#include <vector>

class SavedGameFile;

// The differences between two records of a game, as the player reads them: "Iolo: Strength
// 15 → 50", "Gold 200 → 9999", "Key of Courage: no → yes". The differences are the command
// line's (DiffLeaves); the words are the page's, which knows what each field is called.
class ChangeLines {
public:
    struct Line {
        QString Subject; // the character the field belongs to; empty for the party's fields
        QString Words;   // what the page calls the field
        QString Before, After;
        bool YesNo = false;

        QString Text() const;
        // The change as an undo step names it: "Strength of Iolo".
        QString Name() const;
    };

    // What the page calls a leaf's field; empty where it shows the field nowhere, and the
    // leaf's path stands instead.
    using Words = std::function<QString(const FieldLeaf&)>;

    // One line per change; a line said twice (a value the game keeps in two fields) once.
    // after: the leaves the characters' names are read from.
    static std::vector<Line> Of(const std::vector<FieldChange>& changes, const FieldLeaves& after,
                                const Words& words);
    static std::vector<Line> Between(SavedGameFile& before, SavedGameFile& after,
                                     const Words& words);
};
