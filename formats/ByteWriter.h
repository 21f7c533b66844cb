#pragma once

#include <QByteArray>

// Write cursor: appends a saved game's bytes in file order.
class ByteWriter {
public:
    void Put(quint8 byte) { Bytes.append(static_cast<char>(byte)); }
    void Put(const char* data, qsizetype count) { Bytes.append(data, count); }

    const QByteArray& Result() const { return Bytes; }

private:
    QByteArray Bytes;
};
