#pragma once

#include "formats/FieldLeaf.h"

#include <QByteArray>

#include <optional>
#include <vector>

// The player's changes set on top of a file someone else wrote meanwhile (the game saving its
// progress): every leaf whose bytes differ between base (the file as the player's edits
// started from it) and mine (the edits) takes mine's value in theirs (the new file); every
// other byte stays as theirs holds it. The leaves, of records of this shape, tell where each
// value lies.
struct MergedChanges {
    QByteArray Bytes;
    // Leaves both sides changed, to different values: the player's value was taken.
    std::vector<const FieldLeaf*> BothChanged;
};

// Nothing when the three are not of one shape (the new file has another size).
std::optional<MergedChanges> ApplyChanges(const FieldLeaves& leaves, const QByteArray& base,
                                          const QByteArray& mine, const QByteArray& theirs);
