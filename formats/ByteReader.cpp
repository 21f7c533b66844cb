#include "formats/ByteReader.h"

#include <algorithm>
#include <cstring>

quint8 ByteReader::Next() {
    const quint8 byte = Pos < Bytes.size() ? static_cast<quint8>(Bytes[Pos]) : 0xFF;
    ++Pos;
    return byte;
}

void ByteReader::Take(char* destination, qsizetype count) {
    const qsizetype available = std::clamp<qsizetype>(Bytes.size() - Pos, 0, count);
    if (available > 0)
        std::memcpy(destination, Bytes.constData() + Pos, static_cast<std::size_t>(available));
    Pos += count;
}

QByteArray ByteReader::TakeRest() {
    QByteArray rest = Pos < Bytes.size() ? Bytes.mid(Pos) : QByteArray();
    Pos = std::max(Pos, Bytes.size());
    return rest;
}
