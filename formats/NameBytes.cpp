/*
 * Converts between fixed-size byte fields and text, never touching memory beyond size.
 */
#include "formats/NameBytes.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace NameBytes {

QString Text(const void* bytes, std::size_t size) {
    const char* chars = static_cast<const char*>(bytes);
    // Without a zero, find returns the field's end and the whole field is the text.
    return QString::fromLatin1(chars, qsizetype(std::find(chars, chars + size, '\0') - chars));
}

void Store(const QString& text, void* bytes, std::size_t size) {
    const QByteArray latin1 = text.toLatin1();
    const std::size_t length = std::min(size, std::size_t(latin1.size()));
    std::memset(bytes, 0, size);
    std::memcpy(bytes, latin1.constData(), length);
}

} // namespace NameBytes
