#pragma once

#include <QByteArray>

#include <utility>

// Read cursor over a saved game held in memory. A byte past the end reads as 0xFF, which is
// what the games' own readers got from end of file; a block past the end fills only what is
// there and leaves the rest of its destination as it was.
class ByteReader {
public:
    explicit ByteReader(QByteArray bytes) : Bytes(std::move(bytes)) {}

    quint8 Next();
    // Copies up to count bytes and always moves on by count, so later fields keep their place.
    void Take(char* destination, qsizetype count);
    // Everything from the cursor to the end of the buffer.
    QByteArray TakeRest();

    qsizetype Position() const { return Pos; }

private:
    QByteArray Bytes;
    qsizetype Pos = 0;
};
