#pragma once

#include <QByteArray>
#include <QStringList>

#include <vector>

// QJsonDocument takes a key given twice in one object silently, the last one winning; a
// document that says two things of one value must be refused instead, and the key named.
namespace JsonDuplicateKeys {

// Every key given more than once in one of json's objects, at any depth, once per object: each
// as the keys and indexes leading to it from the top, {"fields", "characters", "0", "name"}.
// json must be a document QJsonDocument has read without an error.
std::vector<QStringList> Find(const QByteArray& json);

} // namespace JsonDuplicateKeys
