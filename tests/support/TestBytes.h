#pragma once

#include <QByteArray>
#include <QtEndian>

#include <gtest/gtest.h>

// Saved games made in the tests, byte by byte, and a comparison that says where two differ.
namespace TestBytes {

// Every byte varied, so a byte that should be left alone and is not shows at once.
inline QByteArray Varied(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 29 + 7) & 0xFF);
    return bytes;
}

inline void PutLE16(QByteArray& bytes, qsizetype offset, quint16 value) {
    qToLittleEndian(value, bytes.data() + offset);
}

inline void PutLE32(QByteArray& bytes, qsizetype offset, quint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
}

inline quint16 LE16At(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// Packed decimal of 0..99, tens in the high nibble.
inline quint8 Bcd(int value) {
    return quint8(value / 10 * 16 + value % 10);
}

// Packed decimal of 0..9999 in two bytes, the low digit pair first.
inline void PutBcd4L(QByteArray& bytes, qsizetype offset, int value) {
    bytes[offset] = char(Bcd(value % 100));
    bytes[offset + 1] = char(Bcd(value / 100));
}

inline ::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << actual.size() << " bytes where " << expected.size() << " were expected";
    qsizetype first = -1;
    int differing = 0;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i])
            continue;
        if (first < 0)
            first = i;
        ++differing;
    }
    return ::testing::AssertionFailure()
           << differing << " bytes differ, the first at offset " << first << " (0x"
           << QByteArray::number(first, 16).toUpper().constData()
           << "): " << actual.mid(first, 4).toHex(' ').constData() << " where "
           << expected.mid(first, 4).toHex(' ').constData() << " was expected";
}

} // namespace TestBytes
