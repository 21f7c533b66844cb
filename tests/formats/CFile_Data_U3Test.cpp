#include "games/u3/CFile_Data_U3.h"
#include "tests/formats/RecordTestSupport.h"

#include <QDir>

#include <functional>
#include <utility>

using namespace RecordTest;

namespace {

using Case = FieldCase<CFile_Data_U3>;

constexpr qsizetype Character(int index) {
    return 0x12 + 0x40 * index;
}

// A party file with valid packed decimal in every field stored that way.
QByteArray Party() {
    QByteArray bytes = Pattern(274);
    MakeBcd(bytes, 0x03, 0x07);
    for (int k = 0; k < 4; ++k) {
        for (const auto& [from, to] :
             {std::pair{0x0F, 0x10}, {0x12, 0x16}, {0x19, 0x20}, {0x21, 0x28}})
            MakeBcd(bytes, Character(k) + from, Character(k) + to);
    }
    return bytes;
}

TEST(CFile_Data_U3, NewRecordIsZero) {
    ExpectNewRecordIsZero<CFile_Data_U3>(274);
}

TEST(CFile_Data_U3, RoundTripsEveryByte) {
    CFile_Data_U3 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, Party()), Party()));
}

TEST(CFile_Data_U3, FieldsSitAtTheirOffsets) {
    ExpectFieldsAtOffsets<CFile_Data_U3>(
        Party(),
        {
            Case{FIELD(Unknown01), 0x01, 0x1234, Hex("34 12")},
            // Eight digits, low pair first: the real GOG party's 24,043 moves, and a value
            // written over all four bytes, the byte after them kept.
            Case{FIELD(Moves), 0x03, 24043, Hex("43 40 02 00")},
            Case{FIELD(Moves), 0x03, 5000, Hex("00 50 00 00")},
            Case{FIELD(Longitude), 0x08, 45, Hex("2D")},
            Case{FIELD(Latitude), 0x09, 64, Hex("40")},
            Case{FIELD(Characters[0].MarksAndCards), Character(0) + 0x0E, 0x81, Hex("81")},
            Case{FIELD(Characters[1].Torches), Character(1) + 0x0F, 20, Hex("20")},
            Case{FIELD(Characters[1].Health), Character(1) + 0x11, 'P', Hex("50")},
            Case{FIELD(Characters[2].Wisdom), Character(2) + 0x15, 75, Hex("75")},
            Case{FIELD(Characters[2].Sex), Character(2) + 0x18, 'O', Hex("4F")},
            Case{FIELD(Characters[3].HitPoints), Character(3) + 0x1A, 1234, Hex("34 12")},
            Case{FIELD(Characters[3].MaxHitPoints), Character(3) + 0x1C, 9999, Hex("99 99")},
            Case{FIELD(Characters[0].Food), Character(0) + 0x21, 116, Hex("16 01")},
            Case{FIELD(Characters[3].Gold), Character(3) + 0x23, 150, Hex("50 01")},
            Case{FIELD(Characters[2].TimeStopPowder), Character(2) + 0x27, 3, Hex("03")},
            // Counts are packed decimal, indexed by code; code 0 is not in the file.
            Case{FIELD(Characters[0].ArmourCounts[1]), Character(0) + 0x29, 50, Hex("50")},
            Case{FIELD(Characters[0].ArmourCounts[0]), 0, 5, {}},
            Case{FIELD(Characters[1].WeaponHeld), Character(1) + 0x30, 15, Hex("0F")},
            Case{FIELD(Characters[1].WeaponCounts[1]), Character(1) + 0x31, 1, Hex("01")},
            Case{FIELD(Characters[3].WeaponCounts[15]), Character(3) + 0x3F, 99, Hex("99")},
            Case{FIELD(Characters[3].WeaponCounts[0]), 0, 5, {}},
        });
}

TEST(CFile_Data_U3, ClearZeroesThePartyButTheHeaderRest) {
    QByteArray expected = Party();
    Fill(expected, 0x03, 0x07, 0); // moves
    Fill(expected, 0x08, 0x0A, 0); // position
    for (int k = 0; k < 4; ++k) {
        Fill(expected, Character(k), Character(k + 1), 0);
        expected[Character(k) + 0x11] = 'G';
        expected[Character(k) + 0x16] = 'H';
        expected[Character(k) + 0x17] = 'F';
        expected[Character(k) + 0x18] = 'F';
    }
    ExpectClearGives<CFile_Data_U3>(Party(), expected);
}

TEST(CFile_Data_U3, RefusesOtherSizes) {
    ExpectWrongSizesRefused<CFile_Data_U3>(Party(), {274, 1280}, {0, 273, 275, 1279, 1281});
}

// A roster file: twenty characters with valid packed decimal, each slot its own pattern.
QByteArray Roster() {
    QByteArray bytes = Pattern(1280);
    for (int k = 0; k < 20; ++k)
        for (const auto& [from, to] :
             {std::pair{0x0F, 0x10}, {0x12, 0x16}, {0x19, 0x20}, {0x21, 0x28}})
            MakeBcd(bytes, 0x40 * k + from, 0x40 * k + to);
    return bytes;
}

TEST(CFile_Data_U3, ARosterRoundTripsEveryByteAndNamesItsTwentyCharacters) {
    CFile_Data_U3 record;
    EXPECT_TRUE(SameBytes(RoundTrip(record, Roster()), Roster()));
    EXPECT_TRUE(record.IsRoster());
    EXPECT_EQ(record.CharacterCount(), 20);
    const RecordFields fields = record.Fields();
    EXPECT_EQ(FindField(fields, "moves"), nullptr);
    const RecordField* gold = FindField(fields, "characters[19].gold");
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Offset, 19 * 0x40 + 0x23);
    EXPECT_EQ(gold->Address, &record.Characters[19].Gold);

    // A party read after it is a party again, with none of the roster's slots.
    EXPECT_TRUE(SameBytes(RoundTrip(record, Party()), Party()));
    EXPECT_FALSE(record.IsRoster());
    EXPECT_NE(FindField(record.Fields(), "moves"), nullptr);
    EXPECT_EQ(record.Characters[4].Name[0], 0);
}

// A roster of the Apple II game, laid out as public tools of that version document it
// (BradHawthorne/ult3edit, reference/FILE_FORMATS.md, ROST): the DOS roster's twenty 64-byte
// characters, but each name's letters with bit 7 set, zero-padded to 14 bytes, and two-byte
// numbers high pair first. Names given as they are typed; each is stored so.
QByteArray AppleRoster(std::initializer_list<const char*> names) {
    QByteArray bytes(1280, '\0');
    int k = 0;
    for (const char* name : names) {
        const qsizetype at = 0x40 * k++;
        for (qsizetype i = 0; name[i]; ++i)
            bytes[at + i] = char(uchar(name[i]) | 0x80);
        bytes[at + 0x11] = 'G';
        bytes[at + 0x16] = 'H';
        bytes[at + 0x17] = 'F';
        bytes[at + 0x18] = 'M';
        bytes.replace(at + 0x1A, 2, Hex("01 50")); // 150 hit points
        bytes.replace(at + 0x23, 2, Hex("01 50")); // 150 gold
    }
    return bytes;
}

// The same characters with each name's bytes as given: a roster of the DOS game.
QByteArray DosRoster(std::initializer_list<const char*> names) {
    QByteArray bytes = AppleRoster(names);
    int k = 0;
    for (const char* name : names) {
        const QByteArray text(name);
        bytes.replace(0x40 * k++, text.size(), text);
    }
    return bytes;
}

const char* const AppleReason =
    "this looks like an Apple II roster; Tarnwick edits the DOS version's files";

// Read from disk or from memory, an Apple II roster is refused with the reason and leaves the
// record as it was.
TEST(CFile_Data_U3, AnAppleIIRosterIsRefusedAndTheRecordKept) {
    Scratch scratch;
    const QString apple = scratch.Put("ROST", AppleRoster({"IOLO", "SHAMINO", "DUPRE"}));
    CFile_Data_U3 record;
    ASSERT_TRUE(record.Read(scratch.Put("ROSTER.ULT", Roster())));
    const std::pair<const char*, std::function<bool()>> reads[] = {
        {"Read", [&] { return record.Read(apple); }},
        {"ReadBytes", [&] { return record.ReadBytes(Scratch::Get(apple)); }},
    };
    for (const auto& [what, read] : reads) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(read());
        EXPECT_EQ(record.LastProblem().What, FileProblem::Kind::Refused);
        EXPECT_EQ(record.LastProblem().Detail, QLatin1String(AppleReason));
        EXPECT_TRUE(SameBytes(record.Bytes(), Roster()));
        EXPECT_TRUE(record.IsRoster());
    }
}

// Only names the DOS game never writes make a roster the Apple II one's: any name with a plain
// letter opens the file, a Latin-1 letter beside them included.
TEST(CFile_Data_U3, OnlyARosterWhoseNamesAreAllHighBitASCIIIsRefused) {
    const struct {
        const char* What;
        QByteArray Bytes;
        bool Refused;
    } cases[] = {
        {"Apple II names", AppleRoster({"IOLO", "SHAMINO", "DUPRE"}), true},
        {"an Apple II name of 13 letters", AppleRoster({"ABCDEFGHIJKLM"}), true},
        {"DOS names", DosRoster({"Iolo", "Shamino", "Dupre"}), false},
        {"a DOS name with a Latin-1 letter", DosRoster({"\xC9mile"}), false},
        {"one DOS name among Apple II ones",
         AppleRoster({"IOLO", "SHAMINO"}).replace(0x80, 5, QByteArray("Dupre", 5)), false},
        {"no names, as the game ships it", QByteArray(1280, '\0'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        CFile_Data_U3 record;
        EXPECT_EQ(record.ReadBytes(c.Bytes), !c.Refused);
        EXPECT_EQ(record.LastProblem().What,
                  c.Refused ? FileProblem::Kind::Refused : FileProblem::Kind::None);
    }
}

// The characters of the real parties make a DOS roster, which opens as one.
TEST(CFile_Data_U3, ARosterOfRealCharactersOpens) {
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    if (root.isEmpty())
        GTEST_SKIP() << "TARNWICK_REAL_SAVES is not set";
    const QDir folder(QDir(root).filePath("u3"));
    int opened = 0;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const QByteArray party = Scratch::Get(folder.filePath(name));
        if (party.size() != CFile_Data_U3::FileSize)
            continue;
        SCOPED_TRACE(qPrintable(name));
        QByteArray roster = party.mid(0x12, 4 * 0x40);
        roster.resize(CFile_Data_U3::RosterSize, '\0');
        CFile_Data_U3 record;
        EXPECT_TRUE(record.ReadBytes(roster));
        ++opened;
    }
    EXPECT_GT(opened, 0) << qPrintable(folder.path()) << " holds no Ultima III party";
}

} // namespace
