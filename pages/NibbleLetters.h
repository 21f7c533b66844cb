#pragma once

#include <QString>

// A position byte shown as two letters 'A'..'P', one for each nibble, high nibble first,
// as the games give a place on their map.
namespace NibbleLetters {

enum class Nibble { High, Low };

// The letter of one nibble of a byte.
QString Letter(quint8 byte, Nibble nibble);
// What a typed letter counts for: the low four bits of its first character's distance
// from 'A', so 'A'..'P' are 0..15, "Q" counts as "A" and an empty text as "P".
quint8 Value(const QString& text);
// The byte with one nibble set to what a typed letter counts for.
quint8 WithLetter(quint8 byte, Nibble nibble, const QString& text);

} // namespace NibbleLetters
