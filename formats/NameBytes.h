#pragma once

#include <QString>

#include <cstddef>

// A name as a record holds it: Latin-1 bytes up to the first zero, zero-padded to its field.
// Latin-1 carries every byte, so a name read and stored again keeps each of them.
namespace NameBytes {

QString Text(const void* bytes, std::size_t size);
// Cut to the field; the bytes after the text become zeros.
void Store(const QString& text, void* bytes, std::size_t size);

} // namespace NameBytes
