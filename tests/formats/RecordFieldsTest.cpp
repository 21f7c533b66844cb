#include "formats/RecordField.h"
#include "games/u1/CFile_Data_U1.h"
#include "games/u2/CFile_Data_U2.h"
#include "games/u3/CFile_Data_U3.h"
#include "games/u3/CFile_WorldMap_U3.h"
#include "games/u4/CFile_Data_U4.h"
#include "games/u5/CFile_Data_U5.h"
#include "tests/formats/RecordTestSupport.h"

#include <QDir>
#include <QSet>

#include <memory>

using namespace RecordTest;

namespace {

using MakeRecord = std::unique_ptr<SavedGameFile> (*)();

template <class Record> std::unique_ptr<SavedGameFile> Make() {
    return std::make_unique<Record>();
}

// One record of each kind the program reads, with the folder its real saved games are in.
struct RecordKind {
    const char* Name;
    const char* Folder; // under TARNWICK_REAL_SAVES
    MakeRecord Make;
};

const RecordKind Kinds[] = {
    {"Ultima I", "u1", Make<CFile_Data_U1>},
    {"Ultima II", "u2", Make<CFile_Data_U2>},
    {"Ultima III", "u3", Make<CFile_Data_U3>},
    {"Ultima III world map", "u3", Make<CFile_WorldMap_U3>},
    {"Ultima IV", "u4", Make<CFile_Data_U4>},
    {"Ultima V", "u5", Make<CFile_Data_U5>},
};

// A record read from a file of the given size, every byte varied; by default its largest size,
// which lists the trailer after Ultima II's record too.
std::unique_ptr<SavedGameFile> ReadVaried(MakeRecord make, QByteArray& file, qsizetype size = 0) {
    auto record = make();
    file = TestBytes::Varied(size ? size : record->FileSizes().back());
    Scratch scratch;
    EXPECT_TRUE(record->Read(scratch.Put("file", file)));
    return record;
}

// The listing of a record read from file: in file order, every byte in exactly one field
// whose bytes are the file's, each name once, and each range one the encoding holds.
void ExpectListingCoversTheFile(SavedGameFile& record, const QByteArray& file) {
    const RecordFields fields = record.Fields();
    qsizetype next = 0;
    QSet<QString> names;
    for (const RecordField& field : fields) {
        SCOPED_TRACE(qPrintable(field.Name));
        ASSERT_EQ(field.Offset, next) << "a gap or an overlap before this field";
        next += field.Size;
        EXPECT_FALSE(names.contains(field.Name)) << "the name is listed twice";
        names.insert(field.Name);
        EXPECT_TRUE(SameBytes(field.Bytes(), file.mid(field.Offset, field.Size)));
        if (field.IsNumber()) {
            EXPECT_LE(field.EncodingMin, field.Min);
            EXPECT_LE(field.Min, field.Max);
            EXPECT_LE(field.Max, field.EncodingMax);
        }
        EXPECT_FALSE(field.ValueText().isEmpty());
    }
    EXPECT_EQ(next, file.size()) << "the fields end before or after the file";
}

TEST(RecordFields, EveryByteOfEveryRecordIsInOneNamedField) {
    for (const RecordKind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        QByteArray file;
        const auto record = ReadVaried(kind.Make, file);
        ExpectListingCoversTheFile(*record, file);
    }
}

// Saved games the games wrote: every byte is listed there too.
TEST(RecordFields, EveryByteOfEveryRealSavedGameIsInOneNamedField) {
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    if (root.isEmpty())
        GTEST_SKIP() << "TARNWICK_REAL_SAVES is not set";
    int listed = 0;
    for (const RecordKind& kind : Kinds) {
        const QDir folder(QDir(root).filePath(kind.Folder));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            const QByteArray file = Scratch::Get(folder.filePath(name));
            const auto record = kind.Make();
            // A game's folder may hold more than one kind: each file goes to its size's.
            if (!record->FileSizes().contains(file.size()))
                continue;
            SCOPED_TRACE(qPrintable(folder.filePath(name)));
            ASSERT_TRUE(record->Read(folder.filePath(name)));
            ExpectListingCoversTheFile(*record, file);
            ++listed;
        }
    }
    EXPECT_GT(listed, 0) << qPrintable(root) << " holds no saved game in u1 to u5";
}

// A value stored through the listing is what the record writes, at the field's offset, in the
// field's encoding, and nothing else changes.
TEST(RecordFields, AValueStoredThroughTheListingIsWrittenAtItsOffset) {
    const struct {
        const char* Encoding;
        MakeRecord Make;
        const char* Field;
        qint64 Value;
        qsizetype Offset;
        const char* Bytes;
        qsizetype FileSize = 0; // the record's largest file when 0
    } cases[] = {
        {"byte", Make<CFile_Data_U5>, "characters[0].strength", 42, 0x00E, "2A"},
        {"little-endian word", Make<CFile_Data_U1>, "coins", 9999, 0x024, "0F 27"},
        {"little-endian double word", Make<CFile_Data_U4>, "unknown000", 0x12345678, 0x000,
         "78 56 34 12"},
        {"two packed digits", Make<CFile_Data_U2>, "strength", 42, 0x15, "42"},
        // The largest Ultima III file is the roster: its first character starts the file.
        {"four packed digits, low pair first", Make<CFile_Data_U3>, "characters[0].hitPoints", 1234,
         0x1A, "34 12"},
        {"four packed digits, high pair first", Make<CFile_Data_U2>, "coins", 1234, 0x22, "12 34"},
        // Ultima III's moves are in the party file only.
        {"eight packed digits, low pair first", Make<CFile_Data_U3>, "moves", 5000, 0x03,
         "00 50 00 00", CFile_Data_U3::FileSize},
        {"signed", Make<CFile_Data_U4>, "moves", -2, 0x004, "FE FF FF FF"},
        {"scaled", Make<CFile_Data_U4>, "food", 30099, 0x140, "93 75 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Encoding);
        QByteArray file;
        const auto record = ReadVaried(c.Make, file, c.FileSize);
        const RecordFields fields = record->Fields();
        const RecordField* field = FindField(fields, QLatin1String(c.Field));
        ASSERT_NE(field, nullptr);
        field->Store(c.Value);
        EXPECT_EQ(field->Stored(), c.Value);
        QByteArray expected = file;
        expected.replace(c.Offset, Hex(c.Bytes).size(), Hex(c.Bytes));
        EXPECT_TRUE(SameBytes(record->Bytes(), expected));
    }
    // A scaled field is shown in whole units.
    CFile_Data_U4 party;
    party.Food = 30099;
    const RecordFields fields = party.Fields();
    EXPECT_EQ(FindField(fields, QStringLiteral("food"))->Shown(), 300);
}

// A store's count names the item it counts, where the game keeps it: Ultima III keeps no count
// for code 0 (Skin, Hands), so its first count is of the code 1 item. A new record is a party:
// its first character starts at 0x12.
TEST(RecordFields, EachCountOfAStoreNamesTheItemAtItsOffset) {
    const struct {
        MakeRecord Make;
        const char* Field;
        qsizetype Offset;
        const char* Item;
    } cases[] = {
        {Make<CFile_Data_U3>, "characters[0].armourCounts[0]", 0x12 + 0x29, "Cloth"},
        {Make<CFile_Data_U3>, "characters[0].weaponCounts[0]", 0x12 + 0x31, "Dagger"},
        {Make<CFile_Data_U3>, "characters[0].weaponCounts[14]", 0x12 + 0x3F, "Exotic"},
        {Make<CFile_Data_U4>, "weaponCounts[0]", 0x16E, "Hands"},
        {Make<CFile_Data_U5>, "helmCounts[3]", 0x21D, "Spiked Helm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        const auto record = c.Make();
        const RecordFields fields = record->Fields();
        const RecordField* field = FindField(fields, QLatin1String(c.Field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Offset, c.Offset);
        EXPECT_EQ(field->ItemName, QLatin1String(c.Item));
    }
}

// A name's text reads up to its first zero byte; a new one is cut to the field and padded
// with zeros, whatever the field held after it.
TEST(RecordFields, ANameRoundTripsAndIsZeroPadded) {
    const struct {
        const char* Text;
        const char* Bytes;
        const char* Read;
    } cases[] = {
        {"Iolo", "49 6F 6C 6F 00 00 00 00 00", "Iolo"},
        {"Dupr\xE9", "44 75 70 72 E9 00 00 00 00", "Dupr\xE9"},
        {"Shaminoooo", "53 68 61 6D 69 6E 6F 6F 6F", "Shaminooo"},
    };
    const qsizetype offset = 0x002 + 3 * 0x20; // the fourth roster entry of Ultima V
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        QByteArray file;
        const auto record = ReadVaried(Make<CFile_Data_U5>, file);
        const RecordFields fields = record->Fields();
        const RecordField* name = FindField(fields, QStringLiteral("characters[3].name"));
        ASSERT_NE(name, nullptr);
        name->SetText(QString::fromLatin1(c.Text));
        EXPECT_EQ(name->Text(), QString::fromLatin1(c.Read));
        QByteArray expected = file;
        expected.replace(offset, 9, Hex(c.Bytes));
        EXPECT_TRUE(SameBytes(record->Bytes(), expected));
    }
}

} // namespace
