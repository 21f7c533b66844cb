#pragma once

#include "formats/FieldLeaf.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Version 1 of the JSON export, brought to the version this program writes before it is read,
// so the import knows one version only. What version 2 changed: Ultima III's party moves.
// Version 1 read the counter at 0x03 as four digits ("moves", 0..9999) and kept bytes
// 0x05..0x07 as hex ("unknown05"); the game counts in all four bytes 0x03..0x06, low pair
// first, so version 2's "moves" is all eight digits and only 0x07 is kept ("unknown07").
namespace SavedGameJson {

// The document, a version-1 export whole or in part, as version 2 spells it. Where it gives
// one half of the moves' bytes only, the other half is the one the leaves' record holds, so
// the import writes just the bytes version 1 would have. A value version 1 refused is named in
// problems as the import names it, "moves: 10000 is out of range 0..9999", and left out.
QJsonObject FromVersion1(QJsonObject document, const QString& game, const FieldLeaves& leaves,
                         QStringList& problems);

} // namespace SavedGameJson
