#pragma once

#include "formats/RecordField.h"

#include <QString>

#include <vector>

// One value of a record as its JSON export holds it: a whole field, or one bit of a field
// of named bits. Its path is the field's name with each index as a segment of its own,
// "characters.1.strength", and a bit's name after its field's, "stones.blue".
struct FieldLeaf {
    QString Path;
    const RecordField* Field = nullptr; // into the listing the leaf was made from
    int Bit = -1;                       // a field of bits: which bit; else -1
};

using FieldLeaves = std::vector<FieldLeaf>;

// Every leaf of the listing, in file order. A byte of bits gives eight leaves, a bit
// without a name being "bit5", so every bit of the file has a path.
FieldLeaves LeavesOf(const RecordFields& fields);

// "characters[1].strength" as a path: "characters.1.strength".
QString PathOfName(const QString& fieldName);

// Whether a path a player typed names this leaf or an object or array holding it: each "*"
// stands for any one segment ("characters.*.strength"), and "characters.1" reaches every leaf
// of that character.
bool PathReaches(const QString& typed, const QString& leafPath);
