#pragma once

#include <QString>

// What a character's name may hold: the games' fonts show printable ASCII only. Characters a
// name already held from its file may stay, so a name is kept as it is until the player
// changes it. Typing, pasting, the accessibility interface, renaming and JSON import all go by
// this rule.
namespace NameRule {

bool IsAllowed(QChar c);
// The first character of text the rule refuses (a pair of surrogates whole), or empty.
// kept: the name as it was before this change.
QString Refused(const QString& text, const QString& kept);
// Empty when text may be stored in a field of maxLength bytes; else why not, as a sentence
// the player reads. kept: the name as it was before this change.
QString Problem(const QString& text, const QString& kept, int maxLength);
// The rule in words, for a dialog that asks for a name.
QString Description(int maxLength);

} // namespace NameRule
