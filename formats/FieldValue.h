#pragma once

#include "formats/FieldLeaf.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// A leaf's value as the JSON export and the command line hold it, read as the page shows it:
// numbers in the page's units (Ultima IV food whole, its hundredths as decimals), codes by
// their names (a code with no name, or a name two codes share, as its number), bits and quest
// bytes as true or false, position letters as "AP", names as Latin-1 text (bytes after the
// first zero included, so an export keeps them), uninterpreted bytes as hex, and so are the
// bytes of a packed-decimal number that are no packed decimal (Ultima II's 0xFF hit points).
namespace FieldValue {

QJsonValue Of(const FieldLeaf& leaf);

// Stores value into the leaf's field. Empty when stored; else why not, without the path:
// "10000 is out of range 0..9999". A value outside the range is taken only where it is the
// one the field holds already: as on the page, a file's own value never stops a write.
QString Store(const FieldLeaf& leaf, const QJsonValue& value);

// The value a command line's text stands for at this leaf: "max" and "min" for a number's
// range ends, numbers, true and false, names as typed. nullopt, with problem, where the text
// cannot be one.
std::optional<QJsonValue> FromText(const FieldLeaf& leaf, const QString& text, QString& problem);

// What the leaf takes, in a few words: "0..9999", "true or false", "a name or a number 0..255".
QString Allowed(const FieldLeaf& leaf);

// A value as a line of text: JSON's own spelling ("Fighter" quoted, 200, true).
QString Text(const QJsonValue& value);

} // namespace FieldValue
