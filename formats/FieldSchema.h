#pragma once

#include "formats/FieldLeaf.h"

#include <QJsonObject>
#include <QString>

#include <vector>

// A JSON Schema (draft 2020-12) of a game's export, made from the same leaves the export
// writes and the import reads: each value's type, range and names. A game whose records
// come in several shapes (Ultima III's party and roster) gets one schema taking each.
namespace FieldSchema {

QJsonObject Of(const QString& game, const std::vector<FieldLeaves>& shapes);

} // namespace FieldSchema
