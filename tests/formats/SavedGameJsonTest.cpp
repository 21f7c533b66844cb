#include "formats/SavedGameJson.h"
#include "formats/CodeList.h"
#include "formats/FieldDiff.h"
#include "formats/FieldSchema.h"
#include "formats/FieldValue.h"
#include "formats/QuotedInput.h"
#include "formats/SavedGameFile.h"
#include "games/GameRecords.h"
#include "tests/formats/JsonSchemaCheck.h"
#include "tests/support/PrintText.h"
#include "tests/support/SavedGameDocument.h"
#include "tests/support/TestBytes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using TestBytes::SameBytes;

// A record with its listing and leaves, which point into it.
struct Record {
    const GameRecords::Game* Game;
    std::unique_ptr<SavedGameFile> File;
    RecordFields Fields;
    FieldLeaves Leaves;

    Record(const GameRecords::Game& game, const QByteArray& bytes)
        : Game(&game), File(game.MakeRecord()) {
        EXPECT_TRUE(File->ReadBytes(bytes));
        Fields = File->Fields();
        Leaves = LeavesOf(Fields);
    }
    QStringList Import(const QByteArray& json) const {
        return SavedGameJson::Import(json, Game->Title, Leaves);
    }
    QByteArray Json() const { return SavedGameJson::ExportText(Game->Title, Leaves); }
};

// Every shape of every game: each game once per size it writes.
struct Shape {
    const GameRecords::Game* Game;
    qint64 Size;
};
std::vector<Shape> Shapes() {
    std::vector<Shape> shapes;
    for (const GameRecords::Game& game : GameRecords::Games())
        for (const qint64 size : game.FileSizes)
            shapes.push_back({&game, size});
    return shapes;
}

// Varied bytes with each number moved into the range the program takes, so that every value
// is one an import into another file accepts.
QByteArray VariedInRange(const Shape& shape) {
    Record record(*shape.Game, TestBytes::Varied(shape.Size));
    for (const RecordField& field : record.Fields)
        if (field.IsNumber() && (field.Shown() < field.Min || field.Shown() > field.Max))
            field.Store((field.Min + qAbs(field.Stored()) % (field.Max - field.Min + 1)) *
                        field.Scale);
    return record.File->Bytes();
}

// The same with names of letters the game shows, which an import into another file takes; the
// bytes after a name's end stay varied.
QByteArray VariedInRangeWithNames(const Shape& shape) {
    Record record(*shape.Game, VariedInRange(shape));
    for (const RecordField& field : record.Fields) {
        char* name = static_cast<char*>(field.Address);
        for (qsizetype i = 0; field.Meaning == FieldMeaning::Text && i < field.Size && name[i]; ++i)
            name[i] = char(' ' + uchar(name[i]) % 95);
    }
    return record.File->Bytes();
}

// A value the leaf takes that differs from the one it holds.
QJsonValue OtherValue(const FieldLeaf& leaf) {
    const RecordField& field = *leaf.Field;
    const QJsonValue now = FieldValue::Of(leaf);
    if (leaf.Bit >= 0 || field.Meaning == FieldMeaning::YesNo)
        return leaf.Bit >= 0 ? !now.toBool() : field.Stored() == 0;
    switch (field.Meaning) {
    case FieldMeaning::Text:
        return now.toString() == "Zed" ? "Ann" : "Zed";
    case FieldMeaning::Bytes: {
        QByteArray bytes = field.Bytes();
        bytes[0] = char(~bytes[0]);
        return QString::fromLatin1(bytes.toHex());
    }
    case FieldMeaning::Letters:
        return now.toString() == "PA" ? "AP" : "PA";
    case FieldMeaning::Code:
        for (const QString& name : field.Codes->Texts())
            if (int code = 0; name != now.toString() && field.Codes->CodeFor(name, code) &&
                              field.Codes->TextFor(code) == name)
                return name;
        return now.isDouble() ? field.Min : field.Max;
    default:
        return field.Shown() == field.Max ? field.Min : field.Max;
    }
}

bool IsUltimaIIIParty(const GameRecords::Game& game, qsizetype size) {
    return game.Title == "Ultima III" && size == game.FileSizes[0];
}

// What a version-1 program exported from this Ultima III party: the moves' low pair of bytes as
// four digits (hex where they are no packed decimal), the three bytes after them as hex.
QByteArray Version1Export(const QByteArray& party) {
    const GameRecords::Game& u3 = *GameRecords::Named("u3");
    QJsonObject document = QJsonDocument::fromJson(Record(u3, party).Json()).object();
    QJsonObject fields = document["fields"].toObject();
    const QByteArray highPairFirst = party.mid(0x04, 1) + party.mid(0x03, 1);
    bool digits = false;
    const int moves = QString::fromLatin1(highPairFirst.toHex()).toInt(&digits);
    fields["moves"] =
        digits ? QJsonValue(moves) : QJsonValue(QString::fromLatin1(party.mid(0x03, 2).toHex()));
    fields["unknown05"] = QString::fromLatin1(party.mid(0x05, 3).toHex());
    fields.remove("unknown07");
    document["fields"] = fields;
    document["formatVersion"] = 1;
    return QJsonDocument(document).toJson();
}

TEST(SavedGameJson, AnExportImportedIntoZerosGivesTheFileBack) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(
            qPrintable(QStringLiteral("%1, %2 bytes").arg(shape.Game->Title).arg(shape.Size)));
        const QByteArray file = VariedInRangeWithNames(shape);
        const Record exported(*shape.Game, file);
        const Record zeros(*shape.Game, QByteArray(shape.Size, '\0'));
        EXPECT_EQ(zeros.Import(exported.Json()), QStringList());
        EXPECT_TRUE(SameBytes(zeros.File->Bytes(), file));
        // Any bytes at all, out of range too, come back over themselves: the page's own rule.
        const Record varied(*shape.Game, TestBytes::Varied(shape.Size));
        EXPECT_EQ(varied.Import(varied.Json()), QStringList());
        EXPECT_TRUE(SameBytes(varied.File->Bytes(), TestBytes::Varied(shape.Size)));
    }
}

TEST(SavedGameJson, AValueStoredChangesOnlyTheBytesOfItsField) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(qPrintable(shape.Game->Title));
        const QByteArray file = VariedInRange(shape);
        const Record record(*shape.Game, file);
        for (const FieldLeaf& leaf : record.Leaves) {
            if (leaf.Field->Size == 0)
                continue; // Ultima II's trailer, where the file has none
            SCOPED_TRACE(qPrintable(leaf.Path));
            const QByteArray before = record.File->Bytes();
            const QJsonValue value = OtherValue(leaf);
            ASSERT_EQ(FieldValue::Store(leaf, value), QString());
            EXPECT_EQ(FieldValue::Of(leaf), value);
            const QByteArray after = record.File->Bytes();
            const qsizetype from = leaf.Field->Offset, to = from + leaf.Field->Size;
            EXPECT_NE(after.mid(from, to - from), before.mid(from, to - from));
            EXPECT_TRUE(SameBytes(after.left(from), before.left(from)));
            EXPECT_TRUE(SameBytes(after.mid(to), before.mid(to)));
        }
    }
}

// What the import refuses, each problem named by its path, all of them at once.
TEST(SavedGameJson, AnImportNamesEveryProblemByItsPath) {
    const GameRecords::Game& u4 = *GameRecords::Named("u4");
    const Record record(u4, QByteArray(u4.FileSizes[0], '\0'));
    const auto document = [](const QByteArray& fields, const QByteArray& game = "Ultima IV") {
        return R"({"format": "tarnwick-saved-game", "formatVersion": 1, "game": ")" + game +
               R"(", "fields": )" + fields + "}";
    };
    const struct {
        QByteArray Json;
        QStringList Problems;
    } cases[] = {
        {document(R"({"gold": 10000})"), {"gold: 10000 is out of range 0..9999"}},
        {document(R"({"gold": -1, "food": 1.005, "moves": 2147483648})"),
         {"food: 1.005 is not a number 0..9999 to 2 decimals", "gold: -1 is out of range 0..9999",
          "moves: 2147483648 is out of range -2147483648..2147483647"}},
        {document(R"({"gold": 18446744073709551616})"),
         {"gold: 18446744073709552000 is out of range 0..9999"}},
        {document(R"({"gold": "200", "stones": {"blue": 1}})"),
         {"gold: expects a whole number 0..9999, not the text \"200\"",
          "stones.blue: expects true or false, not the number 1"}},
        {document(R"({"characters": [{"class": "Wizard", "name": "Ana\u65e5"}]})"),
         {"characters.0.class: \"Wizard\" is not one of Mage, Bard, Fighter, Druid, Tinker, "
          "Paladin, Ranger, Shepherd",
          "characters.0.name: \"Ana\u65e5\" holds \u65e5, which the file cannot store (Latin-1 "
          "only)"}},
        {document(R"({"characters": [null, {"name": "Seventeen letters"}]})"),
         {"characters.1.name: \"Seventeen letters\" is longer than the 16 letters the file keeps"}},
        {document(R"({"wealth": 1, "characters": [{"luck": 2}], "stones": [true]})"),
         {"characters.0.luck: no such field", "stones.0: no such field", "wealth: no such field"}},
        {document(R"({"longitude": "QQ", "unknown1D8": "00"})"),
         {"longitude: \"QQ\" is not two letters A..P", "unknown1D8: \"00\" is not 60 hex digits"}},
        {document("{}", "Ultima V"),
         {"game: \"Ultima V\" is not \"Ultima IV\", the game of this file"}},
        {R"({"format": "tarnwick-saved-game", "formatVersion": 3, "game": "Ultima IV", "fields": {}})",
         {"formatVersion: 3 is not 1 or 2, the versions this program reads"}},
        {R"({"format": "tarnwick-saved-game", "formatVersion": "2", "game": "Ultima IV"})",
         {"fields: expects an object, not nothing",
          "formatVersion: \"2\" is not 1 or 2, the versions this program reads"}},
        {R"([1, 2])", {"not a saved game's JSON: it is not an object"}},
        {R"({"gold": NaN})", {"not JSON: illegal number at byte 9"}},
        {"{\"a\": \"\xff\"}", {"not JSON: invalid UTF8 string at byte 7"}},
        {QByteArray(2000, '[') + QByteArray(2000, ']'),
         {"not JSON: too deeply nested document at byte 1025"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Json.left(120).constData());
        QStringList problems = record.Import(each.Json);
        problems.sort();
        EXPECT_EQ(problems, each.Problems);
    }
    EXPECT_EQ(record.Import(QByteArray(SavedGameJson::LargestDocument + 1, ' ')).size(), 1);
}

// A value or key near the size limit is named by its start and size wherever a problem names
// it, and an array's elements past the record's end in one line, so a document of megabytes
// makes a few short lines; and a field's own name is never that long.
TEST(SavedGameJson, ALongValueKeyOrArrayIsNamedInAShortLine) {
    const GameRecords::Game& u4 = *GameRecords::Named("u4");
    const Record record(u4, QByteArray(u4.FileSizes[0], '\0'));
    const QByteArray big(3 * 1024 * 1024, 'A');
    const QString start = '"' + QString(QuotedInput::Longest, 'A') + '"';
    const QString text = start + "... (a text of 3,145,728 characters)";
    const QString key = start + "... (3,145,728 characters)";
    const auto document = UltimaIVDocument;
    const struct {
        QByteArray Json;
        QString Problem;
    } cases[] = {
        {document(R"({"characters": [{"name": ")" + big + R"("}]})"),
         "characters.0.name: " + text + " is longer than the 16 letters the file keeps"},
        {document(R"({"characters": [{"class": ")" + big + R"("}]})"),
         "characters.0.class: " + text +
             " is not one of Mage, Bard, Fighter, Druid, Tinker, "
             "Paladin, Ranger, Shepherd"},
        {document(R"({"gold": ")" + big + R"("})"),
         "gold: expects a whole number 0..9999, not the text " + text},
        {document(R"({"unknown1D8": ")" + big + R"("})"),
         "unknown1D8: " + text + " is not 60 hex digits"},
        {document(R"({"longitude": ")" + big + R"("})"),
         "longitude: " + text + " is not two letters A..P"},
        {document(R"({"characters": ")" + big + R"("})"),
         "characters: expects an object or an array, not " + text},
        {document(R"({")" + big + R"(": 1})"), key + ": no such field"},
        {document(R"({"characters": [{")" + big + R"(": 1}]})"),
         "characters.0." + key + ": no such field"},
        {document(R"({"characters": [)" + QByteArray("null, ").repeated(8) +
                  QByteArray("{}, ").repeated(1000000) + "null]}"),
         "characters.8 to characters.1000007: no such field"},
        {document(R"({"virtues": [1, 1, 1, 1, 1, 1, 1, 1, 1, null, 1, null]})"),
         "virtues.8 to virtues.10: no such field"},
        {R"({"format": ")" + big + R"(", "formatVersion": 2, "game": "Ultima IV", "fields": {}})",
         "format: " + text + " is not \"tarnwick-saved-game\""},
        {R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
            "fields": [)" +
             QByteArray("1,").repeated(1000) + "1]}",
         "fields: expects an object, not [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1... (an array "
         "of 1,001 values)"},
        {R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
            "fields": {}, ")" +
             big + R"(": 1})",
         key + ": no such key (format, formatVersion, game and fields are)"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(qPrintable(each.Problem));
        EXPECT_EQ(record.Import(each.Json), QStringList(each.Problem));
    }
    for (const Shape& shape : Shapes())
        for (const FieldLeaf& leaf : Record(*shape.Game, QByteArray(shape.Size, '\0')).Leaves)
            for (const QString& segment : leaf.Path.split('.'))
                EXPECT_LE(segment.size(), QuotedInput::Longest) << qPrintable(leaf.Path);
}

// A key given twice in one object is refused, named by its path, at any depth and however it
// is spelled: which value is meant cannot be told. Nothing of such a document is written.
TEST(SavedGameJson, AKeyGivenTwiceIsRefused) {
    const GameRecords::Game& u4 = *GameRecords::Named("u4");
    const QByteArray file(u4.FileSizes[0], '\0');
    const QString twice = ": given more than once in its object; which one is meant cannot be told";
    const struct {
        QByteArray Json;
        QStringList Problems;
    } cases[] = {
        {R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
            "fields": {"gold": 1, "gold": 2}})",
         {"gold" + twice}},
        {R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
            "fields": {"gold": 1, "characters": [null, {"name": "A", "\u006eame": "B"}]},
            "game": "Ultima IV"})",
         {"characters.1.name" + twice, "game" + twice}},
        {R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
            "fields": {"gold": 1}, "fields": {"gold": 2}})",
         {"fields" + twice}},
        {R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
            "fields": {")" +
             QByteArray(100, 'k') + R"(": 1, ")" + QByteArray(100, 'k') + R"(": 2}})",
         {'"' + QString(QuotedInput::Longest, 'k') + "\"... (100 characters)" + twice}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Json.constData());
        const Record record(u4, file);
        QStringList problems = SavedGameJson::ImportInto(*record.File, each.Json, u4.Title);
        problems.sort();
        EXPECT_EQ(problems, each.Problems);
        EXPECT_TRUE(SameBytes(record.File->Bytes(), file));
    }
}

// An import takes a name only where the page's name rule does: letters the game's font shows,
// and those the name held already, so a name read and written back is taken whatever it holds.
// The bytes after a name's end are not the name: the export carries them and they come back.
// A refused name is named by its path, and nothing of the import is written.
TEST(SavedGameJson, ANameIsImportedOnlyWhereThePagesNameRuleTakesIt) {
    const GameRecords::Game& u4 = *GameRecords::Named("u4");
    QByteArray file(u4.FileSizes[0], '\0');
    const auto nameAt = [&](int k) {
        const Record record(u4, file);
        return FindField(record.Fields, QStringLiteral("characters[%1].name").arg(k))->Offset;
    };
    // The first character's name holds a letter the font cannot show, and bytes after its end.
    const QByteArray held("Jos\xE9\0tail\x01\xFF\0\0\0\0\0", 16);
    file.replace(nameAt(0), 16, held);
    file.replace(nameAt(1), 4, "Iolo");
    const auto document = [](int k, const char* name) {
        return R"({"format": "tarnwick-saved-game", "formatVersion": 1, "game": "Ultima IV",
            "fields": {"gold": 7, "characters": [)" +
               QByteArray("null, ").repeated(k) + R"({"name": ")" + name + R"("}]}})";
    };
    // Names as JSON spells them; a refused one's problem as the import spells it.
    const struct {
        int Character;
        const char* Name;
        QByteArray Stored; // empty: refused
        const char* Refused;
    } cases[] = {
        {0, R"(Jos\u00e9\u0000tail\u0001\u00ff)", held, ""},
        {0, R"(Jos\u00e9)", "Jos\xE9", ""},
        {0, R"(\u00e9 Iolo ~!)", "\xE9 Iolo ~!", ""},
        {0, R"(Iolo\u0000\u0001\u0080)", QByteArray("Iolo\0\x01\x80", 7), ""},
        {0, R"(Jos\u00e9\u0001)", {}, "\"Jos\u00e9\\u0001\" holds \"\\u0001\""},
        {0, R"(Jos\u00e9\u00ff\u0000)", {}, "\"Jos\u00e9\u00ff\\u0000\" holds \"\u00ff\""},
        {1, R"(Dupre)", "Dupre", ""},
        {1, R"(Iolo\u00e9\u0001)", {}, "\"Iolo\u00e9\\u0001\" holds \"\u00e9\""},
        {1, R"(Zo\u00eb)", {}, "\"Zo\u00eb\" holds \"\u00eb\""},
        {1, R"(Io\u0001lo)", {}, "\"Io\\u0001lo\" holds \"\\u0001\""},
        {1, R"(Iolo\t)", {}, "\"Iolo\\t\" holds \"\\t\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Record record(u4, file);
        const QStringList problems =
            SavedGameJson::ImportInto(*record.File, document(c.Character, c.Name), u4.Title);
        QByteArray expected = file;
        if (c.Stored.isEmpty()) {
            EXPECT_EQ(problems, QStringList(QStringLiteral("characters.%1.name: %2, which is not "
                                                           "one of the game's letters")
                                                .arg(c.Character)
                                                .arg(QString::fromUtf8(c.Refused))));
        } else {
            EXPECT_EQ(problems, QStringList());
            expected.replace(nameAt(c.Character), 16, c.Stored.leftJustified(16, '\0'));
            expected[0x144] = 7; // the gold beside it
        }
        EXPECT_TRUE(SameBytes(record.File->Bytes(), expected));
    }
}

TEST(SavedGameJson, ValuesReadAsThePageShowsThem) {
    const GameRecords::Game& u4 = *GameRecords::Named("u4");
    const Record record(u4, QByteArray(u4.FileSizes[0], '\0'));
    ASSERT_EQ(record.Import(R"({"format": "tarnwick-saved-game", "formatVersion": 1,
        "game": "Ultima IV", "fields": {"food": 300.99, "characters": [{"class": "Fighter",
        "name": "Iolo", "weapon": 77}], "stones": {"red": true}, "latitude": "BP"}})"),
              QStringList());
    const QJsonObject fields = QJsonDocument::fromJson(record.Json()).object()["fields"].toObject();
    EXPECT_EQ(fields["food"], 300.99);
    EXPECT_EQ(record.File->Bytes().mid(0x140, 4), QByteArray::fromHex("93750000")); // 30099
    const QJsonObject iolo = fields["characters"].toArray()[0].toObject();
    EXPECT_EQ(iolo["class"], "Fighter");
    EXPECT_EQ(iolo["name"], "Iolo");
    EXPECT_EQ(iolo["weapon"], 77); // no name: its number
    EXPECT_EQ(fields["stones"].toObject()["red"], true);
    EXPECT_EQ(fields["latitude"], "BP");
}

// Ultima III's moves are all eight digits the party keeps: exported, imported and taken as the
// command line's "max" whole, and the byte after them left alone.
TEST(SavedGameJson, UltimaIIIMovesAreEightDigits) {
    const GameRecords::Game& u3 = *GameRecords::Named("u3");
    QByteArray party(u3.FileSizes[0], '\0');
    party.replace(0x03, 5, QByteArray::fromHex("4340020004")); // the real GOG party's moves
    const Record record(u3, party);
    const auto moves = [&record] {
        return QJsonDocument::fromJson(record.Json()).object()["fields"].toObject()["moves"];
    };
    EXPECT_EQ(moves(), 24043);
    const auto document = [](const char* value) {
        return R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima III",
            "fields": {"moves": )" +
               QByteArray(value) + "}}";
    };
    EXPECT_EQ(record.Import(document("100000000")),
              QStringList({"moves: 100000000 is out of range 0..99999999"}));
    EXPECT_EQ(record.Import(document("99999999")), QStringList());
    EXPECT_EQ(record.File->Bytes().mid(0x03, 5), QByteArray::fromHex("9999999904"));
    EXPECT_EQ(moves(), 99999999);

    const auto leaf = std::find_if(record.Leaves.begin(), record.Leaves.end(),
                                   [](const FieldLeaf& leaf) { return leaf.Path == "moves"; });
    ASSERT_NE(leaf, record.Leaves.end());
    QString problem;
    EXPECT_EQ(FieldValue::FromText(*leaf, "max", problem), QJsonValue(99999999));
    EXPECT_EQ(FieldValue::Allowed(*leaf), "a whole number 0..99999999");
}

TEST(SavedGameJson, AnExportIsVersion2) {
    const GameRecords::Game& u4 = *GameRecords::Named("u4");
    const Record record(u4, QByteArray(u4.FileSizes[0], '\0'));
    EXPECT_TRUE(record.Json().startsWith("{\n    \"format\": \"tarnwick-saved-game\",\n    "
                                         "\"formatVersion\": 2,\n    \"game\": \"Ultima IV\",\n"));
}

// Version 1 differs only in Ultima III's party: any other file's version-1 export is the same
// document with another number, and imports as it did.
TEST(SavedGameJson, AVersion1ExportOfAnyOtherFileImportsAsBefore) {
    for (const Shape& shape : Shapes()) {
        if (IsUltimaIIIParty(*shape.Game, shape.Size))
            continue;
        SCOPED_TRACE(
            qPrintable(QStringLiteral("%1, %2 bytes").arg(shape.Game->Title).arg(shape.Size)));
        const QByteArray file = VariedInRangeWithNames(shape);
        QJsonObject document = QJsonDocument::fromJson(Record(*shape.Game, file).Json()).object();
        document["formatVersion"] = 1;
        const Record zeros(*shape.Game, QByteArray(shape.Size, '\0'));
        EXPECT_EQ(zeros.Import(QJsonDocument(document).toJson()), QStringList());
        EXPECT_TRUE(SameBytes(zeros.File->Bytes(), file));
    }
}

// A version-1 export of an Ultima III party, which held the moves' low four digits as "moves"
// and the upper four with the byte after them as "unknown05", writes the bytes it always did.
TEST(SavedGameJson, AVersion1UltimaIIIPartyExportImportsIntoTheSameBytes) {
    const GameRecords::Game& u3 = *GameRecords::Named("u3");
    const qsizetype size = u3.FileSizes[0];
    QByteArray file = VariedInRangeWithNames({&u3, size});
    file.replace(0x03, 5, QByteArray::fromHex("4340020011"));
    const QByteArray version1 = Version1Export(file);
    ASSERT_TRUE(version1.contains("\"moves\": 4043,"));
    ASSERT_TRUE(version1.contains("\"unknown05\": \"020011\","));
    const Record zeros(u3, QByteArray(size, '\0'));
    EXPECT_EQ(zeros.Import(version1), QStringList());
    EXPECT_EQ(zeros.File->Bytes().mid(0x03, 5), QByteArray::fromHex("4340020011"));
    EXPECT_TRUE(SameBytes(zeros.File->Bytes(), file));
}

// A version-1 document with one half of the moves: the other half is the file's. Bytes that
// are no packed decimal come back as they were; a value version 1 refused is refused.
TEST(SavedGameJson, AVersion1UltimaIIIPartyValueChangesOnlyItsOwnBytes) {
    const GameRecords::Game& u3 = *GameRecords::Named("u3");
    const struct {
        int Version;
        const char* Held; // bytes 0x03..0x07 of the file imported into
        const char* Fields;
        const char* Written; // bytes 0x03..0x07 after; empty where refused
        QStringList Problems;
    } cases[] = {
        {1, "2143658799", R"({"moves": 4043, "unknown05": "020011"})", "4340020011", {}},
        {1, "2143658799", R"({"moves": 4043})", "4340658799", {}},
        {1, "21436587ff", R"({"unknown05": "020011"})", "2143020011", {}},
        {1, "2143658799", "{}", "2143658799", {}},
        {1, "2143658799", R"({"unknown05": "ff1a11"})", "2143ff1a11", {}},
        {1, "2143ffff99", R"({"moves": 4043})", "4340ffff99", {}},
        {1, "2143658799", R"({"moves": "1a00", "unknown05": "0200ab"})", "1a000200ab", {}},
        {1, "2143658799", R"({"moves": 24043})", "", {"moves: 24043 is out of range 0..9999"}},
        {1,
         "2143658799",
         R"({"moves": true, "unknown05": "0200"})",
         "",
         {"moves: expects a whole number 0..9999, not a true or false",
          "unknown05: \"0200\" is not 6 hex digits"}},
        {1, "2143658799", R"({"unknown07": "11"})", "", {"unknown07: no such field"}},
        {2, "2143658799", R"({"moves": 24043, "unknown07": "11"})", "4340020011", {}},
        {2, "2143658799", R"({"unknown05": "020011"})", "", {"unknown05: no such field"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(QStringLiteral("version %1, %2").arg(c.Version).arg(c.Fields)));
        QByteArray file(u3.FileSizes[0], '\0');
        file.replace(0x03, 5, QByteArray::fromHex(c.Held));
        const Record record(u3, file);
        const QByteArray document = R"({"format": "tarnwick-saved-game", "formatVersion": )" +
                                    QByteArray::number(c.Version) +
                                    R"(, "game": "Ultima III", "fields": )" + c.Fields + "}";
        QStringList problems = SavedGameJson::ImportInto(*record.File, document, u3.Title);
        problems.sort();
        EXPECT_EQ(problems, c.Problems);
        if (*c.Written)
            file.replace(0x03, 5, QByteArray::fromHex(c.Written));
        EXPECT_TRUE(SameBytes(record.File->Bytes(), file));
    }
}

TEST(SavedGameJson, DifferencesAreListedByPath) {
    const GameRecords::Game& u5 = *GameRecords::Named("u5");
    const Record before(u5, QByteArray(u5.FileSizes[0], '\0'));
    const Record after(u5, QByteArray(u5.FileSizes[0], '\0'));
    ASSERT_EQ(after.Import(R"({"format": "tarnwick-saved-game", "formatVersion": 1,
        "game": "Ultima V", "fields": {"gold": 9999, "grapple": true,
        "characters": [null, {"name": "Iolo"}]}})"),
              QStringList());
    QStringList lines;
    for (const FieldChange& change : DiffLeaves(before.Leaves, after.Leaves))
        lines << ChangeText(change);
    EXPECT_EQ(lines, QStringList({"characters.1.name: \"\" -> \"Iolo\"", "gold: 0 -> 9999",
                                  "grapple: false -> true"}));
}

// Each real saved game: its export is valid by the game's schema and comes back, byte for
// byte, over a file of zeros; a value outside the program's range comes back only over a file
// that holds it already, and the schema names the same values.
TEST(SavedGameJson, EveryRealSavedGameRoundTripsAndFitsItsSchema) {
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    if (root.isEmpty())
        GTEST_SKIP() << "TARNWICK_REAL_SAVES is not set";
    int checked = 0;
    for (const char* folder : {"u1", "u2", "u3", "u4", "u5"}) {
        const QDir dir(QDir(root).filePath(folder));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile in(dir.filePath(name));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            const QByteArray file = in.readAll();
            const GameRecords::Game* game = GameRecords::OfSize(file.size());
            if (!game)
                continue;
            SCOPED_TRACE(qPrintable(name));
            const Record record(*game, file);
            QStringList outOfRange;
            for (const FieldLeaf& leaf : record.Leaves)
                if (leaf.Field->IsNumber() && leaf.Bit < 0 &&
                    (leaf.Field->Shown() < leaf.Field->Min ||
                     leaf.Field->Shown() > leaf.Field->Max))
                    outOfRange << leaf.Path;
            const QByteArray json = record.Json();

            const Record itself(*game, file);
            EXPECT_EQ(itself.Import(json), QStringList());
            EXPECT_TRUE(SameBytes(itself.File->Bytes(), file));
            const Record zeros(*game, QByteArray(file.size(), '\0'));
            QStringList refused;
            for (const QString& problem : zeros.Import(json))
                refused << problem.section(':', 0, 0);
            EXPECT_EQ(refused, outOfRange);
            if (outOfRange.isEmpty()) {
                EXPECT_TRUE(SameBytes(zeros.File->Bytes(), file));
            }
            // The version-1 export an earlier Tarnwick made of the party comes back the same.
            if (IsUltimaIIIParty(*game, file.size()) && outOfRange.isEmpty()) {
                const Record fromVersion1(*game, QByteArray(file.size(), '\0'));
                EXPECT_EQ(fromVersion1.Import(Version1Export(file)), QStringList());
                EXPECT_TRUE(SameBytes(fromVersion1.File->Bytes(), file));
            }

            const QJsonObject schema = FieldSchema::Of(game->Title, {record.Leaves});
            QStringList invalid =
                JsonSchemaCheck::Problems(schema, QJsonDocument::fromJson(json).object());
            for (QString& path : invalid)
                path = path.section(':', 0, 0).mid(QStringLiteral("fields.").size());
            EXPECT_EQ(invalid, outOfRange);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(FieldSchema, TakesEveryShapeOfAGameAndRefusesWhatTheImportRefuses) {
    for (const GameRecords::Game& game : GameRecords::Games()) {
        SCOPED_TRACE(qPrintable(game.Title));
        std::vector<std::unique_ptr<Record>> shapes;
        std::vector<FieldLeaves> leaves;
        for (const qint64 size : game.FileSizes) {
            shapes.push_back(std::make_unique<Record>(game, VariedInRange({&game, size})));
            leaves.push_back(shapes.back()->Leaves);
        }
        const QJsonObject schema = FieldSchema::Of(game.Title, leaves);
        for (const auto& shape : shapes)
            EXPECT_EQ(
                JsonSchemaCheck::Problems(schema, QJsonDocument::fromJson(shape->Json()).object()),
                QStringList());
        QJsonObject wrong = QJsonDocument::fromJson(shapes.front()->Json()).object();
        QJsonObject fields = wrong["fields"].toObject();
        fields["noSuchField"] = 1;
        wrong["fields"] = fields;
        wrong["game"] = "Ultima VI";
        EXPECT_EQ(JsonSchemaCheck::Problems(schema, wrong).size(), 2);
        // What an export writes now, which the import reads besides version 1.
        QJsonObject earlier = QJsonDocument::fromJson(shapes.front()->Json()).object();
        earlier["formatVersion"] = 1;
        EXPECT_EQ(JsonSchemaCheck::Problems(schema, earlier),
                  QStringList("formatVersion: not the constant"));
    }
}

} // namespace
