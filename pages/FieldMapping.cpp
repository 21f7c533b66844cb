#include "pages/FieldMapping.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

void FieldMapping::Refresh() const {
    for (const auto& refresh : Refreshers)
        refresh();
}

void FieldMapping::Commit() const {
    for (const auto& commit : Committers)
        commit();
}

QString FieldMapping::NameText(const void* bytes, size_t size) {
    const char* chars = static_cast<const char*>(bytes);
    return QString::fromLatin1(chars, qsizetype(std::find(chars, chars + size, '\0') - chars));
}

void FieldMapping::StoreName(const QString& text, void* bytes, size_t size) {
    const QByteArray latin1 = text.toLatin1();
    const size_t length = std::min(size, size_t(latin1.size()));
    std::memset(bytes, 0, size);
    std::memcpy(bytes, latin1.constData(), length);
}
