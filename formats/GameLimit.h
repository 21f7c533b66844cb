#pragma once

#include "formats/FieldLeaf.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// A value the program takes that the game itself refuses, caps or shows wrongly. Each game lists
// its own beside its record, each with where the fact comes from. They only warn: a value past
// one is still written, since a player may want exactly that value.
struct GameLimit {
    QString Path;        // the leaves it concerns, "*" for any index: "characters.*.strength"
    QString Consequence; // what the game does: "Ultima V will refuse to transfer this party"
    // The greatest value the game takes at a leaf, in shown units. Where it depends on another
    // value of the record (a race's maximum), it is read from the leaves. Empty: none.
    std::function<std::optional<qint64>(const FieldLeaves&, const FieldLeaf&)> Most;
    // What is wrong with a value other than its size ("holds a control character"), or empty.
    std::function<QString(const FieldLeaves&, const FieldLeaf&)> Wrong;

    // Whether the limit concerns the leaf: quick on the many leaves it does not.
    bool Concerns(const FieldLeaf& leaf) const;
};

using GameLimits = std::vector<GameLimit>;

// The common limits: no value above most, or above another value of the same object.
GameLimit NotAbove(const QString& path, qint64 most, const QString& consequence);
GameLimit NotAboveSibling(const QString& path, const QString& sibling, const QString& consequence);

// One value of a record that a limit of its game concerns.
struct LimitWarning {
    const FieldLeaf* Leaf = nullptr;
    QString Problem; // "99 is above 70"
    QString Consequence;

    // "characters.0.strength: 99 is above 70 (Ultima V will refuse to transfer this party)"
    QString Text() const;
};

// Every value past a limit, in the leaves' order.
std::vector<LimitWarning> CheckLimits(const GameLimits& limits, const FieldLeaves& leaves);

// A leaf of the same object as this one: "race" beside "characters.2.strength". nullptr if none.
// The leaf must be one of leaves.
const FieldLeaf* Sibling(const FieldLeaves& leaves, const FieldLeaf& leaf, const QString& name);
