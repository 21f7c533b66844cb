#pragma once

#include <QJsonValue>
#include <QString>

// A value or key from outside (a JSON document, a command's argument) as a problem line
// names it. Short ones whole, as they always were: "Wizard" quoted, a key as it is. A long one
// by its start and its size, "AAAAAAAA"... (a text of 3,145,728 characters), so a document
// near the size limit makes a line a player can read, and no window has to lay out megabytes.
namespace QuotedInput {

// Up to this many characters, a text or key is quoted whole.
constexpr qsizetype Longest = 40;

// JSON's own spelling ("Fighter" quoted, 200, true), or the start of it and its size.
QString Value(const QJsonValue& value);

// A key or typed path as it is, or the start of it quoted and its length.
QString Key(const QString& key);

} // namespace QuotedInput
