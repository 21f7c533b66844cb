#pragma once

#include "formats/SavedGameFile.h"
#include "tests/support/TestBytes.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

// Shared by the record tests: files made in the test and the checks every record goes
// through.
namespace RecordTest {

using TestBytes::SameBytes;

inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// No value repeats within 256 bytes in a row, so a field read from the wrong place shows.
inline QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 167 + 71) & 0xFF);
    return bytes;
}

// Makes bytes [from, to) valid packed decimal, still varied, for the fields stored that way.
inline void MakeBcd(QByteArray& bytes, qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
        const int value = static_cast<int>((i * 37 + 11) % 100);
        bytes[i] = static_cast<char>(value / 10 * 16 + value % 10);
    }
}

inline void Fill(QByteArray& bytes, qsizetype from, qsizetype to, char value) {
    for (qsizetype i = from; i < to; ++i)
        bytes[i] = value;
}

class Scratch {
public:
    QString Path(const QString& name) const { return Dir.filePath(name); }

    QString Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.fileName());
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    static QByteArray Get(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        return file.readAll();
    }

private:
    QTemporaryDir Dir;
};

// Reads the bytes as a file into the record and returns what the record writes back.
inline QByteArray RoundTrip(SavedGameFile& record, const QByteArray& bytes) {
    Scratch scratch;
    EXPECT_TRUE(record.Read(scratch.Put("in", bytes)));
    const QString out = scratch.Path("out");
    EXPECT_TRUE(record.Write(out));
    return Scratch::Get(out);
}

// One interpreted field: the value it holds when the file has these bytes at this offset,
// and the bytes it writes there. No bytes means the field lives in memory only.
template <class Record> struct FieldCase {
    const char* Field;
    std::function<quint32(const Record&)> Get;
    std::function<void(Record&, quint32)> Set;
    qsizetype Offset;
    quint32 Value;
    QByteArray Bytes;
};

#define FIELD(member)                                                                              \
#member, [](const auto& r) { return static_cast<quint32>(r.member); },                         \
        [](auto& r, quint32 v) { r.member = static_cast<std::remove_cvref_t<decltype(r.member)>>(v); }

template <class Record>
void ExpectFieldsAtOffsets(const QByteArray& base, const std::vector<FieldCase<Record>>& cases) {
    Scratch scratch;
    const QString basePath = scratch.Put("base", base);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        QByteArray stored = base;
        if (c.Bytes.isEmpty()) {
            Record r;
            c.Set(r, c.Value);
            ASSERT_TRUE(r.Read(basePath));
            EXPECT_EQ(c.Get(r), c.Value) << "reading touched a field the file does not hold";
        } else {
            ASSERT_TRUE(base.mid(c.Offset, c.Bytes.size()) != c.Bytes)
                << "the base file already holds these bytes, so the case proves nothing";
            stored.replace(c.Offset, c.Bytes.size(), c.Bytes);
            Record r;
            ASSERT_TRUE(r.Read(scratch.Put("stored", stored)));
            EXPECT_EQ(c.Get(r), c.Value);
        }
        Record w;
        ASSERT_TRUE(w.Read(basePath));
        c.Set(w, c.Value);
        ASSERT_TRUE(w.Write(scratch.Path("written")));
        EXPECT_TRUE(SameBytes(Scratch::Get(scratch.Path("written")), stored));
    }
}

// A record read from base, cleared and written gives expected.
template <class Record> void ExpectClearGives(const QByteArray& base, const QByteArray& expected) {
    Scratch scratch;
    Record r;
    ASSERT_TRUE(r.Read(scratch.Put("base", base)));
    r.Clear();
    ASSERT_TRUE(r.Write(scratch.Path("cleared")));
    EXPECT_TRUE(SameBytes(Scratch::Get(scratch.Path("cleared")), expected));
}

// A new record writes zeros of its game's size.
template <class Record> void ExpectNewRecordIsZero(qsizetype size) {
    Scratch scratch;
    Record r;
    ASSERT_TRUE(r.Write(scratch.Path("new")));
    EXPECT_TRUE(SameBytes(Scratch::Get(scratch.Path("new")), QByteArray(size, '\0')));
}

// Files of the given sizes are refused with the reason, and the record keeps what it held.
template <class Record>
void ExpectWrongSizesRefused(const QByteArray& valid, const QList<qint64>& gameSizes,
                             std::initializer_list<qsizetype> wrongSizes) {
    Scratch scratch;
    Record r;
    ASSERT_TRUE(r.Read(scratch.Put("valid", valid)));
    for (const qsizetype size : wrongSizes) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(r.Read(scratch.Put("wrong", QByteArray(size, '\x55'))));
        EXPECT_EQ(r.LastProblem().What, FileProblem::Kind::WrongSize);
        EXPECT_EQ(r.LastProblem().ActualSize, size);
        EXPECT_EQ(r.LastProblem().ExpectedSizes, gameSizes);
    }
    ASSERT_TRUE(r.Write(scratch.Path("kept")));
    EXPECT_TRUE(SameBytes(Scratch::Get(scratch.Path("kept")), valid));
}

} // namespace RecordTest
