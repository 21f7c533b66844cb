#pragma once

#include "formats/FieldLeaf.h"

#include <QJsonValue>
#include <QString>

#include <vector>

// One leaf whose value differs between two records of a game.
struct FieldChange {
    QString Path;
    QJsonValue Before, After; // undefined where one record has no such leaf (a party and a roster)
    const FieldLeaf* Leaf = nullptr; // in after, or else in before: what the value means
};

// The leaves that differ, in the order of after's leaves, then those only before has.
std::vector<FieldChange> DiffLeaves(const FieldLeaves& before, const FieldLeaves& after);

// "gold: 200 -> 9999", values spelt as in the JSON export.
QString ChangeText(const FieldChange& change);
