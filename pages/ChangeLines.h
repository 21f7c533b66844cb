#pragma once

#include "formats/FieldDiff.h"
#include "formats/GameLimit.h"

#include <QString>
#include <QStringList>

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
        // The leaves the line stands for: more than one where the game keeps a value twice.
        QStringList Paths;

        QString Text() const;
        // The change as an undo step names it: "Strength of Iolo".
        QString Name() const;
    };

    // What the page calls a leaf's field; empty where it shows the field nowhere, and the
    // leaf's path stands instead.
    using Words = std::function<QString(const FieldLeaf&)>;

    // One line per change; a line said twice (a value the game keeps in two fields) once, for
    // both leaves.
    // after: the leaves the characters' names are read from.
    static std::vector<Line> Of(const std::vector<FieldChange>& changes, const FieldLeaves& after,
                                const Words& words);
    static std::vector<Line> Between(SavedGameFile& before, SavedGameFile& after,
                                     const Words& words);

    // The values past the game's own limits, one line each, as the player reads them: "Ultima V
    // will refuse to transfer this party: Iolo's Strength 99 is above 70".
    static QStringList Warnings(const GameLimits& limits, const FieldLeaves& leaves,
                                const Words& words);
};
