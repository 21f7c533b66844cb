#pragma once

#include "formats/RecordField.h"

#include <QtGlobal>

#include <utility>

// What each number encoding holds: a byte 0..255, packed decimals their digits (0..99,
// 0..9999, 0..99999999), little-endian words their bits, read as signed where a field says so.
constexpr std::pair<qint64, qint64> EncodingRange(FieldEncoding encoding, bool isSigned) {
    switch (encoding) {
    case FieldEncoding::Byte:
        return {0, 0xFF};
    case FieldEncoding::Le16:
        return isSigned ? std::pair<qint64, qint64>{-0x8000, 0x7FFF}
                        : std::pair<qint64, qint64>{0, 0xFFFF};
    case FieldEncoding::Le32:
        return isSigned ? std::pair<qint64, qint64>{-0x80000000LL, 0x7FFFFFFF}
                        : std::pair<qint64, qint64>{0, 0xFFFFFFFFLL};
    case FieldEncoding::Bcd2:
        return {0, 99};
    case FieldEncoding::Bcd4L:
    case FieldEncoding::Bcd4H:
        return {0, 9999};
    case FieldEncoding::Bcd8L:
        return {0, 99999999};
    default:
        return {0, 0};
    }
}
