#pragma once

#include "formats/FieldLeaf.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class SavedGameFile;

// A saved game as a JSON document:
//     {"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
//      "fields": {"characters": [{"name": "Iolo", ...}, ...], "gold": 200, ...}}
// Every byte of the file is in "fields", so a whole export read into any file of its game's
// size gives the exported file back. The version changes only when a value's meaning or
// spelling changes; fields added later are additions within a version. Version 2 made Ultima
// III's moves eight digits (formats/SavedGameJsonVersion1.h); an import still reads version 1.
namespace SavedGameJson {

inline const QString FormatName = QStringLiteral("tarnwick-saved-game");
// The version an export writes, and the earlier one an import reads besides it.
constexpr int FormatVersion = 2;
constexpr int EarlierFormatVersion = 1;
// Far above any export (Ultima III's roster, the largest, is under 100 KB): a larger document
// is refused before it is parsed.
constexpr qsizetype LargestDocument = 4 * 1024 * 1024;

// One value stored as the page would take it: as FieldValue::Store does, and a name only where
// the page's name rule takes it (formats/NameRule.h), the letters it held already included.
// Empty when stored; else why not, without the path:
//     "Io\u0001lo" holds "\u0001", which is not one of the game's letters
QString Store(const FieldLeaf& leaf, const QJsonValue& value);

// The whole document as indented text, format, version and game first, where a reader looks.
QByteArray ExportText(const QString& game, const FieldLeaves& leaves);

// The leaves as the nested objects and arrays of "fields".
QJsonObject Tree(const FieldLeaves& leaves);

// Stores what the document names into the leaves' record, each value as Store does; a
// version-1 document is brought to version 2 first, against what the record holds. Every
// problem is listed, "gold: 10000 is out of range 0..9999", values and keys from the document
// shortened where long (formats/QuotedInput.h); with any, the record is half-written and must
// be dropped. A key given twice in one object is refused, not guessed at. An array's null
// leaves its element as it is.
QStringList Import(const QByteArray& document, const QString& game, const FieldLeaves& leaves);

// The same into a whole record, all or nothing: where anything is refused, the record is put
// back as it was. changed, when given, counts the values that differ afterwards.
QStringList ImportInto(SavedGameFile& record, const QByteArray& document, const QString& game,
                       int* changed = nullptr);

} // namespace SavedGameJson
