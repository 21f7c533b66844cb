/*
 * Exercises the Ultima III page through its controls and judges it mostly by the bytes it leaves
 * on disk. Most tests write a made-up party, roster or world map into the driver's folder, let the
 * driver pick, type and click, then compare the whole file with a fresh copy patched at the
 * expected offsets, so a stray change fails as surely as a missing one. Dialogs are answered from
 * queues, so an answer has to be queued before the click that needs it. Fields belong to the
 * character last picked, so the pick comes before the typing. The roster tests build their file
 * from a real party and are skipped when there is none.
 */
#include "games/u3/CUltimaIII.h"
#include "formats/BackupStore.h"
#include "pages/CRenameDlg.h"
#include "platform/MessageBar.h"
#include "platform/SettingsStore.h"
#include "tests/support/OpenSheet.h"
#include "tests/support/PageDriver.h"
#include "tests/support/RealSavedGames.h"
#include "tests/support/RefusedField.h"
#include "tests/support/TestBytes.h"
#include "tests/support/WriteTime.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include <csignal>

namespace Id = UltimaIIIControl;
using namespace TestBytes;

namespace {

// Start of a member's record in a party file: 18 bytes of party data, then four records of 64
// bytes, so the last ends at 0x12 + 4 * 0x40 = 274, the size of the file. A roster has no such
// header, and the roster tests use slot * 64 instead.
constexpr int Character(int index) {
    return 0x12 + 0x40 * index;
}

// Ultima III's moves: eight packed digits at 0x03, the low pair first.
void PutMoves(QByteArray& bytes, int value) {
    // For 12345678 the low half, 5678, goes to 0x03 and the high half, 1234, to 0x05, which leaves
    // 78 56 34 12 in the file.
    PutBcd4L(bytes, 0x03, value % 10000);
    PutBcd4L(bytes, 0x05, value / 10000);
}

// A party made in the test: every byte varied, packed decimal where the file keeps numbers
// so, letters for the codes, so a byte the page should leave alone and does not shows at once.
QByteArray Party() {
    // The varied filler has to come first, since the lines below overwrite parts of it. Bytes they
    // don't set keep their filler, and that is how the comparisons notice a write to a byte no
    // field owns.
    QByteArray bytes = Varied(274);
    PutMoves(bytes, 12345678);
    bytes[0x08] = 20; // longitude
    bytes[0x09] = 30; // latitude
    const char* const names[] = {"Iolo", "Shamino", "Dupre", "Mariah"};
    for (int k = 0; k < 4; ++k) {
        const int c = Character(k);
        QByteArray name(names[k]);
        // The letters after the terminator stand for leftovers in the name field: a save that
        // rewrote or zeroed the tail of an unedited name would show. Cutting to 14 bytes and
        // replacing exactly 14 keeps the later offsets in place.
        name.append('\0').append("xxxxxxxxxxxxxx");
        bytes.replace(c, 14, name.left(14));
        // Gives the members 0x11, 0x22, 0x44 and 0x88: two bits each, and no bit shared between
        // two members, so reading the wrong member's byte is noticed.
        bytes[c + 0x0E] = char(0x11 << (k % 4)); // marks and cards
        bytes[c + 0x0F] = char(Bcd(10 + k));     // torches
        bytes[c + 0x11] = "GDPS"[k];
        for (int a = 0; a < 4; ++a)
            bytes[c + 0x12 + a] = char(Bcd(20 + 10 * a + k)); // strength .. wisdom
        bytes[c + 0x16] = "HEDB"[k];
        bytes[c + 0x17] = "FRWB"[k];
        bytes[c + 0x18] = "FMOM"[k];
        bytes[c + 0x19] = char(Bcd(60 + k)); // magic
        PutBcd4L(bytes, c + 0x1A, 1000 + k); // hit points
        PutBcd4L(bytes, c + 0x1C, 2000 + k); // maximum
        PutBcd4L(bytes, c + 0x1E, 3000 + k); // experience
        PutBcd4L(bytes, c + 0x21, 4000 + k); // food
        PutBcd4L(bytes, c + 0x23, 5000 + k); // gold
        for (int a = 0; a < 3; ++a)
            bytes[c + 0x25 + a] = char(Bcd(70 + 10 * a + k)); // gems, keys, powder
        // The code in use sits just before the counts, where a count for code 0 would be, so the
        // count of code n is at 0x28 + n. Codes 1 to 7 end at 0x2F, right before the weapon held
        // at 0x30, whose codes 1 to 15 follow the same pattern up to 0x3F, the last byte of the
        // record.
        bytes[c + 0x28] = char(k + 1);                        // armour worn
        for (int code = 1; code < 8; ++code)
            bytes[c + 0x28 + code] = char(Bcd(code + 10 * k)); // armour counts
        bytes[c + 0x30] = char(k + 2);                         // weapon held
        for (int code = 1; code < 16; ++code)
            bytes[c + 0x30 + code] = char(Bcd(code + 20 + k)); // weapon counts
    }
    return bytes;
}

// A world map made in the test: every tile varied, and 552 bytes after the map.
QByteArray WorldMap(qsizetype size = 4648) {
    // The default size is 64 * 64 tiles plus the 552 bytes. A step of 13 runs through all 256 byte
    // values before it repeats, so a tile written at a wrong place rarely matches what was there.
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + 5) & 0xFF);
    return bytes;
}

// Gives each test its own driver, with a party ready as PARTY.ULT. Nothing is opened until the
// test calls OpenWith, which can alter the bytes first through a function; a test that leaves it
// out works on a page without a file.
class UltimaIIIPage : public ::testing::Test {
protected:
    PageDriver<CUltimaIII> Driver{"PARTY.ULT", Party()};

    void SetExe(const QString& path) {
        // The path is queued first because the click asks for the file at once. Only a path is
        // handed over: the tests create no executable, as what the page needs from it is the
        // folder where the map lies.
        Driver.Dialogs.OpenAnswers.enqueue(path);
        Driver.Click(PageControl::SetExe);
    }
};

} // namespace

// Each value entered differs from the one Party() gives the second member, so a field that failed
// to write would leave its old byte and fail the comparison. Strength, for example, goes from 21
// to 11 and Chain from 13 to 9. Longitude 63 and latitude 0 are the two ends of the range allowed.
TEST_F(UltimaIIIPage, EditsACharacterAndThePartyEndToEnd) {
    const QString path = Driver.OpenWith();
    Driver.PickAt(Id::Name, 1);
    EXPECT_EQ(Driver.Text(Id::Name), "Shamino");
    EXPECT_EQ(Driver.Text(Id::Health), "Dead");
    Driver.Pick(Id::Sex, "Other");
    Driver.Pick(Id::Class, "Paladin");
    Driver.Pick(Id::Race, "Fuzzy");
    Driver.Pick(Id::Health, "Poisoned");
    Driver.Type(Id::HitPoints, "1234");
    Driver.Type(Id::MaxHitPoints, "9999");
    Driver.Type(Id::Experience, "8765");
    Driver.Type(Id::Strength, "11");
    Driver.Type(Id::Dexterity, "12");
    Driver.Type(Id::Intelligence, "13");
    Driver.Type(Id::Wisdom, "14");
    Driver.Type(Id::Magic, "15");
    Driver.Pick(Id::WeaponHeld, "Exotic");
    Driver.Pick(Id::ArmourWorn, "+2 Plate");
    Driver.Pick(Id::ArmourList, "Chain");
    Driver.Type(Id::ArmourQuantity, "9");
    Driver.Pick(Id::WeaponList, "Sling");
    Driver.Type(Id::WeaponQuantity, "3");
    Driver.Type(Id::Food, "9000");
    Driver.Type(Id::Gold, "123");
    Driver.Type(Id::Torches, "5");
    Driver.Type(Id::MagicGems, "6");
    Driver.Type(Id::SkullKeys, "7");
    Driver.Type(Id::TimeStopPowder, "8");
    Driver.Type(Id::Moves, "9876");
    Driver.Type(Id::Longitude, "63");
    Driver.Type(Id::Latitude, "0");

    // Starts from a new Party() and not from the file read back, so the other three members and
    // the bytes no field owns are checked too.
    QByteArray expected = Party();
    const int c = Character(1);
    expected[c + 0x18] = 'O';
    expected[c + 0x17] = 'P';
    expected[c + 0x16] = 'F';
    expected[c + 0x11] = 'P';
    PutBcd4L(expected, c + 0x1A, 1234);
    PutBcd4L(expected, c + 0x1C, 9999);
    PutBcd4L(expected, c + 0x1E, 8765);
    for (int a = 0; a < 4; ++a)
        expected[c + 0x12 + a] = char(Bcd(11 + a));
    expected[c + 0x19] = char(Bcd(15));
    expected[c + 0x30] = 15;
    expected[c + 0x28] = 6;
    expected[c + 0x28 + 3] = 9; // Chain
    expected[c + 0x30 + 3] = 3; // Sling, offset 51 of the character
    PutBcd4L(expected, c + 0x21, 9000);
    PutBcd4L(expected, c + 0x23, 123);
    expected[c + 0x0F] = char(Bcd(5));
    expected[c + 0x25] = char(Bcd(6));
    expected[c + 0x26] = char(Bcd(7));
    expected[c + 0x27] = char(Bcd(8));
    // A shorter number must clear the old high digits: 78 56 34 12 becomes 76 98 00 00.
    PutMoves(expected, 9876);
    // The position is a plain binary byte, unlike the packed decimal numbers around it: 63 is
    // stored as 0x3F, not 0x63.
    expected[0x08] = 63;
    expected[0x09] = 0;
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), expected));
}

TEST_F(UltimaIIIPage, ALocationOffTheMapNeverReachesTheFile) {
    const QString path = Driver.OpenWith();
    const QByteArray original = PageDriver<CUltimaIII>::ReadFile(path);
    Driver.Type(Id::Latitude, "64");
    ASSERT_FALSE(Driver.Dialogs.Messages.isEmpty());
    EXPECT_EQ(Driver.Dialogs.Messages[0].Text, "Please enter an integer between 0 and 63.");
    // The save is still pressed after the refusal, to show that the refused 64 isn't kept in the
    // page and written later. The latitude in the file stays 30.
    Driver.Click(PageControl::Save);
    EXPECT_EQ(PageDriver<CUltimaIII>::ReadFile(path), original);
}

// The game counts moves in eight digits: all of them are shown and written, the byte after
// them kept, and a ninth refused.
TEST_F(UltimaIIIPage, MovesTakeTheEightDigitsTheGameCounts) {
    const QString path = Driver.OpenWith();
    EXPECT_EQ(Driver.Text(Id::Moves), "12345678");
    Driver.Type(Id::Moves, "100000000");
    ASSERT_FALSE(Driver.Dialogs.Messages.isEmpty());
    EXPECT_EQ(Driver.Dialogs.Messages.last().Text,
              "Please enter an integer between 0 and 99999999.");
    Driver.Click(PageControl::Save);
    EXPECT_EQ(PageDriver<CUltimaIII>::ReadFile(path), Party());
    const struct {
        const char* Typed;
        const char* Bytes;
    } cases[] = {{"24043", "43 40 02 00"}, {"99999999", "99 99 99 99"}};
    // 24043 splits into 4043, stored as 43 40, and 2, stored as 02 00. Both cases save to the same
    // file, yet each starts its expectation from Party(), because the moves are all that differs
    // and the new value replaces the one before it completely.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Driver.Type(Id::Moves, c.Typed);
        QByteArray expected = Party();
        expected.replace(0x03, 4, QByteArray::fromHex(c.Bytes));
        EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), expected));
    }
}

// The Apple II game's roster has the DOS roster's size but names in high-bit ASCII: it is not
// opened, the status says why, and the party open before stays the page's file.
TEST_F(UltimaIIIPage, AnAppleIIRosterIsNotOpened) {
    const QString path = Driver.OpenWith();
    // 1280 bytes are 20 slots of 64, exactly a DOS roster, so the size alone can't turn it away.
    // The letters of the name can: 'I' is 0x49 in plain ASCII and 0xC9 here. The codes below are
    // left as plain letters, so they give no hint.
    QByteArray apple(1280, '\0');
    const QByteArray name = "IOLO";
    for (qsizetype i = 0; i < name.size(); ++i)
        apple[i] = char(uchar(name[i]) | 0x80);
    apple[0x11] = 'G'; // Good
    apple[0x16] = 'H'; // Human
    apple[0x17] = 'F'; // Fighter
    apple[0x18] = 'M';
    const QString rost = Driver.WriteFile("ROST", apple);
    Driver.Open(rost);
    EXPECT_EQ(Driver.Status(), "File not loaded: ROST cannot be read (this looks like an Apple II "
                               "roster; Tarnwick edits the DOS version's files)");
    EXPECT_EQ(Driver.Text(Id::Name), "Iolo");
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), Party()));
    EXPECT_EQ(PageDriver<CUltimaIII>::ReadFile(rost), apple);
}

// Edits live in the page until a save, so leaving a character has to store what was typed under
// the one being left, and returning has to show it again. The weapon list keeps its entry through
// the switch: Mace is code 2, and the third member owns 2 + 20 + 2 = 24 of them.
TEST_F(UltimaIIIPage, SwitchingCharactersStoresTheEditsUnderThePreviousOne) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "50");
    Driver.Pick(Id::WeaponList, "Mace");
    Driver.Type(Id::WeaponQuantity, "44");
    Driver.PickAt(Id::Name, 2);
    EXPECT_EQ(Driver.Text(Id::Name), "Dupre");
    EXPECT_EQ(Driver.Text(Id::Strength), "22");
    EXPECT_EQ(Driver.Text(Id::WeaponQuantity), "24"); // the same item, of the third character
    Driver.PickAt(Id::Name, 0);
    EXPECT_EQ(Driver.Text(Id::Strength), "50");

    QByteArray expected = Party();
    expected[Character(0) + 0x12] = char(Bcd(50));
    expected[Character(0) + 0x30 + 2] = char(Bcd(44));
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), expected));
}

// Guards against finding a character by the text in the list: with two called Iolo, a lookup by
// name would send the edits of the fourth to the first. The position in the list has to decide.
TEST_F(UltimaIIIPage, EqualNamesEachEditTheirOwnCharacter) {
    const QString path = Driver.OpenWith([](QByteArray& bytes) {
        // The length is passed because the text contains zero bytes; without it the array would
        // end at the first one, and replacing 14 bytes by 4 would shift everything after it.
        bytes.replace(Character(3), 14, QByteArray("Iolo\0\0\0\0\0\0\0\0\0\0", 14));
    });
    Driver.PickAt(Id::Name, 3);
    Driver.Type(Id::Strength, "77");
    Driver.PickAt(Id::Name, 0);
    EXPECT_EQ(Driver.Text(Id::Strength), "20");
    Driver.Type(Id::Strength, "66");
    Driver.PickAt(Id::Name, 3);
    EXPECT_EQ(Driver.Text(Id::Strength), "77");
    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(quint8(saved[Character(0) + 0x12]), Bcd(66));
    EXPECT_EQ(quint8(saved[Character(3) + 0x12]), Bcd(77));
}

// The position picked outlives the load, so the list must show the new name at that position while
// the fields show the same member. Strength 22 belongs to the third member; 20 would mean the
// fields had gone back to the first.
TEST_F(UltimaIIIPage, AfterALoadTheListShowsTheCharacterBeingEdited) {
    Driver.OpenWith();
    Driver.PickAt(Id::Name, 2);
    Driver.OpenWith([](QByteArray& bytes) {
        bytes.replace(Character(2), 14, QByteArray("Geoffrey\0\0\0\0\0\0", 14));
    });
    EXPECT_EQ(Driver.Text(Id::Name), "Geoffrey");
    EXPECT_EQ(Driver.Text(Id::Strength), "22");
}

TEST_F(UltimaIIIPage, OnlyTheFieldsNotTheCharacterListCheckTheFileOnEntering) {
    const QString path = Driver.OpenWith();
    Driver.WriteFile("PARTY.ULT", QByteArray(900, '\0'));
    // Moves the write time five seconds on, so that the change is noticeable even if both writes
    // fall within the same second. The 900 bytes fit neither a party (274) nor a roster (1280).
    SetWriteTime(path, QFileInfo(path).lastModified().toSecsSinceEpoch() + 5);
    const QString opened = Driver.Status();
    Driver.page().Control(Id::Fire)->setFocus(Qt::TabFocusReason); // a box checks nothing
    Driver.Enter(Id::Name);
    EXPECT_EQ(Driver.Status(), opened);
    Driver.Enter(Id::Sex);
    EXPECT_EQ(Driver.Status(),
              path + " changed on disk and is no longer an Ultima III party or roster file (it has "
                     "900 bytes)");
}

TEST_F(UltimaIIIPage, MarksAndCardsSetAndClearOnlyTheirBit) {
    const std::pair<int, int> boxes[] = {{Id::Love, 0},  {Id::Sol, 1},   {Id::Moon, 2},
                                         {Id::Death, 3}, {Id::Force, 4}, {Id::Fire, 5},
                                         {Id::Snake, 6}, {Id::Kings, 7}};
    const QString path = Driver.OpenWith();
    // 0x22 has bits 1 and 5 set, so Sol and Fire start ticked and the other six boxes don't: the
    // loop covers both clearing and setting. Love turns the byte into 0x23, Fire into 0x02, and
    // the second click must bring back the whole file before the next box is tried.
    Driver.PickAt(Id::Name, 1); // marks and cards 0x22
    const int flags = Character(1) + 0x0E;
    for (const auto& [id, bit] : boxes) {
        SCOPED_TRACE(bit);
        const bool wasSet = (0x22 >> bit) & 1;
        EXPECT_EQ(Driver.Checked(id), wasSet);
        Driver.Click(id);
        QByteArray expected = Party();
        expected[flags] = char(0x22 ^ (1 << bit));
        EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), expected));
        Driver.Click(id);
        EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), Party()));
    }
}

TEST_F(UltimaIIIPage, GoToAPlaceAndBackToWhereTheFileWas) {
    const QString path = Driver.OpenWith();
    EXPECT_EQ(Driver.Text(PageControl::GoTo), "Not Specified");
    Driver.Pick(PageControl::GoTo, "Dawn");
    EXPECT_EQ(Driver.Text(Id::Longitude), "37");
    EXPECT_EQ(Driver.Text(Id::Latitude), "53");
    QByteArray expected = Party();
    expected[0x08] = 37;
    expected[0x09] = 53;
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), expected));

    // The place to return to is the one read when the file was opened, 20 and 30. Neither the save
    // at Dawn just above nor a second place picked in between may replace it.
    Driver.Pick(PageControl::GoTo, "Time Awaits");
    Driver.Pick(PageControl::GoTo, "Not Specified");
    EXPECT_EQ(Driver.Text(Id::Longitude), "20");
    EXPECT_EQ(Driver.Text(Id::Latitude), "30");
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), Party()));
}

TEST_F(UltimaIIIPage, CodesOutsideTheListsAreShownAsUnknownAndKept) {
    const QString path = Driver.OpenWith([](QByteArray& bytes) {
        // Each code lies outside its list: the weapons end at 15 and the armour at 7, so 16 and 8
        // are the first ones past the end. The page shows such a code in hex and must not swap it
        // for a listed one.
        bytes[Character(0) + 0x11] = 'A'; // ashes
        bytes[Character(0) + 0x17] = 'X';
        bytes[Character(0) + 0x30] = 16;
        bytes[Character(0) + 0x28] = 8;
    });
    EXPECT_EQ(Driver.Text(Id::Health), "Unknown (0x41)");
    EXPECT_EQ(Driver.Text(Id::Class), "Unknown (0x58)");
    EXPECT_EQ(Driver.Text(Id::WeaponHeld), "Unknown (0x10)");
    EXPECT_EQ(Driver.Text(Id::ArmourWorn), "Unknown (0x08)");
    // An edit elsewhere in the same record makes the save write this character, which is when an
    // unknown code could be lost.
    Driver.Type(Id::Strength, "21");
    QByteArray expected = Party();
    expected[Character(0) + 0x11] = 'A';
    expected[Character(0) + 0x17] = 'X';
    expected[Character(0) + 0x30] = 16;
    expected[Character(0) + 0x28] = 8;
    expected[Character(0) + 0x12] = char(Bcd(21));
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(path), expected));
}

TEST_F(UltimaIIIPage, AFreshPageSavesAClearedPartyAtTheTopLeftOfTheMap) {
    // No file has been opened, so there is no position to go back to: "Not Specified" must undo
    // Dawn's 37 and 53 to 0 and 0, as the zeros at 0x08 and 0x09 in the expected file check.
    Driver.Pick(PageControl::GoTo, "Dawn");
    Driver.Pick(PageControl::GoTo, "Not Specified");
    const QString path = Driver.PathOf("PARTY.NEW");
    Driver.Dialogs.SaveAnswers.enqueue(path);
    Driver.Click(PageControl::Save);
    ASSERT_EQ(Driver.Dialogs.SaveCalls.size(), 1);
    EXPECT_EQ(Driver.Dialogs.SaveCalls[0].DefaultSuffix, "ult");
    QByteArray expected(274, '\0');
    for (int k = 0; k < 4; ++k) {
        expected[Character(k) + 0x11] = 'G';
        expected[Character(k) + 0x16] = 'H';
        expected[Character(k) + 0x17] = 'F';
        expected[Character(k) + 0x18] = 'F';
    }
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(path), expected));
}

TEST_F(UltimaIIIPage, ABoatAndAHorseChangeOneByteOfTheWorldMapEach) {
    const QString map = Driver.WriteFile("SOSARIA.ULT", WorldMap());
    const QString party = Driver.OpenWith();
    SetExe(Driver.PathOf("ULTIMA3.EXE"));

    Driver.Pick(Id::BoatPlace, "Moon");
    Driver.Click(Id::NewBoat);
    EXPECT_EQ(Driver.Status(), "boat created!");
    QByteArray expected = WorldMap();
    // A tile's offset is row * 64 + column, here 966. The made-up map holds 0x13 there, so the
    // boat's 0x2C is a visible change.
    expected[15 * 64 + 6] = 0x2C;
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(map), expected));

    Driver.Pick(Id::HorsePlace, "Dawn");
    Driver.Click(Id::NewHorse);
    EXPECT_EQ(Driver.Status(), "horse created!");
    // 3365 is 52 * 64 + 37: Dawn's column, one row above its latitude of 53. The boat's tile stays
    // in the expected map, as the second click must build on the first.
    expected[3365] = 0x28;
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(map), expected));
    // Each placement kept the map it replaced.
    const QList<BackupVersion> kept = BackupStore("Ultima III").Versions(map);
    ASSERT_EQ(kept.size(), 2);
    // The versions come newest first, so the last one is the map from before the boat.
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(kept.last().Path), WorldMap()));

    // Entries without a place do nothing at all.
    for (const char* noPlace : {"Not Specified", "", "---- DUNGEONS ----"}) {
        // The status is the witness here: it still holds the horse's message, and a click that
        // placed a boat or reported a problem would replace it.
        Driver.Pick(Id::BoatPlace, noPlace);
        Driver.Click(Id::NewBoat);
        EXPECT_EQ(Driver.Status(), "horse created!");
    }
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(map), expected));
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(party), Party()));
}

// Goes through the reasons a placement can be refused. The map is looked up without regard to
// case, and the status names it as it is spelled on disk, or as sosaria.ult when there is none.
// Each case has a driver of its own, so no path or status carries over.
TEST(UltimaIIIWorldMap, AMapThatCannotBeChangedIsLeftAsItWasAndTheStatusSaysWhy) {
    const struct {
        const char* What;
        const char* Exe; // empty: none set
        std::function<void(const QString& folder)> Prepare;
        QString Status;
    } cases[] = {
        {"no executable set", "", [](const QString&) {},
         "No Ultima III executable set: use Set Exe first"},
        {"no map file", "ULTIMA3.EXE", [](const QString&) {},
         "sosaria.ult not found beside ULTIMA3.EXE"},
        {"a map of the wrong size", "ULTIMA3.EXE",
         [](const QString& folder) {
             QFile file(folder + "/SOSARIA.ULT");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(WorldMap(4000));
         },
         "SOSARIA.ULT has 4000 bytes, the world map has 4648"},
        {"a folder where the map should be", "ULTIMA3.EXE",
         [](const QString& folder) { ASSERT_TRUE(QDir(folder).mkdir("Sosaria.ult")); },
         "Sosaria.ult cannot be read (is a folder)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        PageDriver<CUltimaIII> driver;
        c.Prepare(driver.Folder.path());
        // Taken after Prepare and before the click, so the folder listing also catches a file that
        // a failed attempt creates, renames or leaves behind.
        const QString before = QDir(driver.Folder.path()).entryList().join('|');
        const QByteArray mapBefore = driver.ReadFile(driver.PathOf("SOSARIA.ULT"));
        if (*c.Exe) {
            driver.Dialogs.OpenAnswers.enqueue(driver.PathOf(c.Exe));
            driver.Click(PageControl::SetExe);
        }
        driver.Pick(Id::BoatPlace, "Fawn");
        driver.Click(Id::NewBoat);
        EXPECT_EQ(driver.Status(), c.Status);
        EXPECT_EQ(QDir(driver.Folder.path()).entryList().join('|'), before);
        EXPECT_EQ(driver.ReadFile(driver.PathOf("SOSARIA.ULT")), mapBefore);
    }
}

TEST(UltimaIIIWorldMap, TheExecutableOfAnEarlierRunIsKnownBeforeAnyOpen) {
    const QTemporaryDir game;
    QFile map(game.filePath("SOSARIA.ULT"));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.write(WorldMap());
    // QFile buffers its writes; closing puts the bytes on disk before the page reads the map
    // through a file of its own.
    map.close();
    // Has to be written before the page is made below, since the test neither opens a file nor
    // uses Set Exe: the stored path is all the page has to find the map.
    WriteSetting("Ultima III Exe Path", game.filePath("ULTIMA3.EXE"));

    PageDriver<CUltimaIII> driver;
    driver.Pick(Id::BoatPlace, "Moon");
    driver.Click(Id::NewBoat);

    EXPECT_EQ(driver.Status(), "boat created!");
    EXPECT_EQ(driver.ReadFile(map.fileName()).at(15 * 64 + 6), 0x2C);
}

TEST_F(UltimaIIIPage, AMapThatCannotBeWrittenIsLeftAsItWas) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no limit on a process's file size to make a write fail";
#else
    const QString map = Driver.WriteFile("sosaria.ult", WorldMap());
    SetExe(Driver.PathOf("ULTIMA3.EXE"));
    Driver.Pick(Id::HorsePlace, "Yew");
    // The map as it is has been kept already, so the click goes straight to the write.
    QString reason;
    ASSERT_TRUE(BackupStore("Ultima III").BackUp(map, reason)) << reason.toStdString();
    // Files of this process may not grow past 100 bytes during the click, root or not.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an ordinary error that the page can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. Keeping the hard one lets the process raise the limit again
    // without special rights.
    const rlimit small{100, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Driver.Click(Id::NewHorse);
    // Restored right after the click and before the checks, because the limit holds for any file
    // the process writes, test output included. The signal is handed back last, so no write is
    // ever made under the small limit with the default action in force.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(Driver.Status().startsWith("sosaria.ult cannot be written ("))
        << Driver.Status().toStdString();
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(map), WorldMap()));
    // Hidden files are listed too, so a temporary file left by the failed write would be found.
    EXPECT_EQ(QDir(Driver.Folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"sosaria.ult"});
#endif
}

TEST_F(UltimaIIIPage, ControlsAreNamedForScreenReaders) {
    const std::pair<int, const char*> names[] = {
        {Id::MaxHitPoints, "Maximum hit points"},
        {Id::WeaponQuantity, "Weapon quantity"},
        {Id::Latitude, "Latitude"},
        {Id::Fire, "Fire"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(Driver.Accessible(id)->text(QAccessible::Name), name) << id;
    // Lists that share a label or have none carry their own name (a Linux screen reader reads
    // a list's label through its relation, and its entry as its name).
    const std::pair<int, const char*> listNames[] = {{Id::ArmourWorn, "Armour worn"},
                                                     {Id::ArmourList, "Armour owned"},
                                                     {Id::BoatPlace, "Place for a new boat"}};
    for (const auto& [id, name] : listNames)
        EXPECT_EQ(Driver.page().Control(id)->accessibleName(), name) << id;
    const auto labels = Driver.Accessible(Id::Dexterity)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Dexterity");
    EXPECT_EQ(Driver.Accessible(Id::HorsePlace)->text(QAccessible::Description),
              "Creates a new horse near the location you specify. Horses allow your character "
              "to  move faster on land.");
}

INSTANTIATE_TEST_SUITE_P(UltimaIII, RealSavedGames,
                         ::testing::Values(RealSavedGamesCase{[] { return new CUltimaIII; }, "u3",
                                                              Id::Name, 4}));

// The last two values are the byte and the bit that belong to Fire: offset 0x0E of the first
// member, and 1 << 5 = 0x20. They must stay in step with the box named earlier in the case.
INSTANTIATE_TEST_SUITE_P(UltimaIII, RefusedField,
                         ::testing::Values(RefusedFieldCase{
                             "MarkBox", [] { return new CUltimaIII; }, 274, Id::Strength, Id::Fire,
                             nullptr, Character(0) + 0x0E, 0x20}),
                         RefusedFieldCase::Name);

namespace {

// A roster made of a real party's four members, as "Form the Party" leaves them (marked in the
// party, in slots 1 to 4), one character waiting outside it in slot 6, and the rest empty.
QByteArray RosterOfRealParty(QString& problem) {
    // On failure the problem is filled in and an empty array returned, which the caller takes as
    // its signal to skip.
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    QFile party(root + "/u3/sojbaek-Ultima3CharacterEditor_gog_PARTY.ULT");
    if (root.isEmpty() || !party.open(QIODevice::ReadOnly)) {
        problem = "TARNWICK_REAL_SAVES holds no Ultima III party";
        return {};
    }
    const QByteArray bytes = party.readAll();
    // Drops the party's 18-byte header: 256 bytes of members and 1024 zero bytes make the 1280 of
    // a roster.
    QByteArray roster = bytes.mid(0x12, 4 * 64) + QByteArray(16 * 64, '\0');
    // The sixth slot starts as a copy of the first member, so its values are real ones. It then
    // gets a name of its own, and the byte at 0x10 is cleared, which is what sets it apart from
    // the four members in the party.
    roster.replace(5 * 64, 64, bytes.mid(0x12, 64));
    roster.replace(5 * 64, 14, QByteArray("Waiting\0\0\0\0\0\0\0", 14));
    roster[5 * 64 + 0x10] = 0;
    return roster;
}

} // namespace

// Opens the roster for each test and keeps its bytes as the starting point for what the file
// should hold; some tests patch them in place. The driver has no party of its own, so a test that
// needs PARTY.ULT beside the roster writes it itself.
class UltimaIIIRoster : public ::testing::Test {
protected:
    void SetUp() override {
        QString problem;
        Roster = RosterOfRealParty(problem);
        if (Roster.isEmpty())
            GTEST_SKIP() << problem.toStdString();
        Path = Driver.WriteFile("ROSTER.ULT", Roster);
        Driver.Open(Path);
    }

    PageDriver<CUltimaIII> Driver;
    QByteArray Roster;
    QString Path;
};

TEST_F(UltimaIIIRoster, OffersTwentySlotsAndDisablesThePartyFieldsSayingWhy) {
    EXPECT_EQ(Driver.Entries(Id::Name).size(), 20);
    EXPECT_EQ(Driver.Entries(Id::Name).value(5), "Waiting");
    EXPECT_EQ(Driver.Entries(Id::Name).value(19), "");
    // These fields work on the party or the world map, for which a roster holds no data, so they
    // are disabled and the tip points to the file that has it.
    for (int id : {Id::Moves, Id::Longitude, Id::Latitude, Id::NewBoat, Id::HorsePlace}) {
        EXPECT_FALSE(Driver.page().Control(id)->isEnabled()) << id;
        EXPECT_TRUE(Driver.page().Control(id)->toolTip().contains("PARTY.ULT")) << id;
    }
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(Path), Roster));
}

TEST_F(UltimaIIIRoster, ACharacterOutsideThePartyIsSavedInItsSlot) {
    Driver.PickAt(Id::Name, 5);
    EXPECT_TRUE(Driver.page().CopyWarning().Text.isEmpty());
    Driver.Type(Id::Gold, "1234");
    QByteArray expected = Roster;
    // No header is added: the slot starts at 5 * 64 = 320 and its gold is at 355, stored as 34 12.
    PutBcd4L(expected, 5 * 64 + 0x23, 1234);
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(Path), expected));
}

TEST_F(UltimaIIIRoster, APartyMemberWarnsAndOffersThePartyAtThatMember) {
    QByteArray party = Party();
    // From 0x0A on, the party holds the roster slot of each member, counted from 1. List position
    // 2 is slot 3, found in the second place, so opening the party must land on its second member,
    // Shamino, and not on the third.
    party[0x0A] = 1;
    party[0x0B] = 3; // the third roster slot is the party's second member
    const QString partyPath = Driver.WriteFile("PARTY.ULT", party);
    Driver.PickAt(Id::Name, 2);
    const SavedGameSession::CopyWarning warning = Driver.page().CopyWarning();
    EXPECT_TRUE(warning.Text.contains("is in the party: the game keeps this character in "
                                      "PARTY.ULT and writes it over this copy in ROSTER.ULT at "
                                      "Disperse."));
    EXPECT_EQ(warning.PathTheGameReads, partyPath);
    EXPECT_EQ(warning.Action, "Open PARTY.ULT");

    // Saved all the same, and told.
    Driver.Type(Id::Gold, "77");
    Driver.Click(PageControl::Save);
    EXPECT_TRUE(Driver.Status().contains("in the party: the game keeps the party in PARTY.ULT "
                                         "and writes it over these changes at Disperse"));
    PutBcd4L(Roster, 2 * 64 + 0x23, 77);
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(Path), Roster));

    // The save above left nothing unsaved, so the party opens without a question; the next test
    // covers the other case.
    Driver.page().OpenTheCopyTheGameReads();
    EXPECT_EQ(Driver.page().GetSavedGamePath(), partyPath);
    EXPECT_EQ(Driver.Text(Id::Name), "Shamino");
    EXPECT_TRUE(Driver.page().Control(Id::Moves)->isEnabled());
}

// The roster's changes are not dropped for the party without the player's word: cancelled,
// the roster stays; saved first, the party opens on the character shown.
TEST_F(UltimaIIIRoster, ThePartyIsNotOpenedOverChangesNotSaved) {
    const QString partyPath = Driver.WriteFile("PARTY.ULT", Party());
    Driver.PickAt(Id::Name, 0);
    Driver.Type(Id::Gold, "12");
    // No answer is queued, so the question counts as cancelled. The path and the typed 12 must
    // both still be there before the second try.
    Driver.page().OpenTheCopyTheGameReads();
    ASSERT_EQ(Driver.Dialogs.Questions.size(), 1);
    EXPECT_EQ(Driver.Dialogs.Questions[0].Text,
              "Save changes to ROSTER.ULT (Ultima III) before opening PARTY.ULT?");
    EXPECT_EQ(Driver.page().GetSavedGamePath(), Path);
    EXPECT_EQ(Driver.Text(Id::Gold), "12");

    Driver.Dialogs.AskAnswers.enqueue("&Save");
    Driver.page().OpenTheCopyTheGameReads();
    EXPECT_EQ(Driver.page().GetSavedGamePath(), partyPath);
    PutBcd4L(Roster, 0x23, 12);
    EXPECT_TRUE(SameBytes(PageDriver<CUltimaIII>::ReadFile(Path), Roster));
}

TEST_F(UltimaIIIRoster, NamingAnEmptySlotMakesANewCharacter) {
    Driver.PickAt(Id::Name, 9);
    EXPECT_EQ(Driver.page().CopyWarning().Text,
              "Slot 10 of the roster is empty: name it with Edit, Rename Character (F2), and it "
              "becomes a new character.");
    EXPECT_TRUE(Driver.page().CopyWarning().PathTheGameReads.isEmpty()) << "no button to offer";
    // Nothing of no one is typed, picked or ticked: only the name is there to choose.
    const std::initializer_list<int> ownFields = {Id::Strength, Id::Class,      Id::Fire,
                                                  Id::Love,     Id::WeaponList, Id::WeaponQuantity,
                                                  Id::Gold,     Id::ArmourWorn};
    for (int id : ownFields) {
        EXPECT_FALSE(Driver.page().Control(id)->isEnabled()) << id;
        EXPECT_TRUE(Driver.page().Control(id)->toolTip().contains("empty")) << id;
    }
    EXPECT_TRUE(Driver.page().Control(Id::Name)->isEnabled());
    // OnRenameCharacter doesn't return while its dialog is open, so the typing has to be arranged
    // beforehand. The timer fires inside the dialog's own event loop, fills in the name and
    // accepts, and only then does the call below come back.
    QTimer::singleShot(0, &Driver.page(), [] {
        auto* rename = qobject_cast<CRenameDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(rename, nullptr);
        QTest::keyClicks(rename->NameEdit(), "Newcomer");
        rename->accept();
    });
    Driver.page().OnRenameCharacter();
    for (int id : ownFields)
        EXPECT_TRUE(Driver.page().Control(id)->isEnabled()) << id;
    // The 64 bytes a new character should have. What isn't set stays zero, including experience at
    // 0x1E and the party mark at 0x10, so the newcomer begins outside the party.
    QByteArray fresh(64, '\0');
    fresh.replace(0, 8, "Newcomer");
    fresh[0x11] = 'G';
    // Packed decimal again: 0x15 is 15 and 0x10 is 10, so the four attributes add up to 50.
    fresh[0x12] = char(0x15);
    fresh[0x13] = char(0x15);
    fresh[0x14] = char(0x10);
    fresh[0x15] = char(0x10);
    fresh[0x16] = 'H';
    fresh[0x17] = 'F';
    fresh[0x18] = 'F';
    for (int at : {0x1A, 0x1C, 0x21, 0x23})
        PutBcd4L(fresh, at, 150);
    fresh[0x29] = 1; // Cloth
    fresh[0x31] = 1; // Dagger
    // Only the tenth slot, 576 to 639, may differ; the real members and the other empty slots must
    // come through the rename and the save unchanged.
    Roster.replace(9 * 64, 64, fresh);
    EXPECT_TRUE(SameBytes(Driver.SaveAndRead(Path), Roster));
}

// The sheet's bar speaks of the slot as it is now, not as it was at the last save.
TEST(UltimaIIIRosterInSheet, TheBarForgetsTheEmptySlotOnceItIsNamed) {
    // An all-zero roster has nothing but empty slots, so the warning for slot 1 is up as soon as
    // the sheet opens.
    OpenSheet sheet(2, QByteArray(1280, '\0'));
    auto& page = static_cast<CUltimaIII&>(sheet.Page());
    EXPECT_TRUE(sheet.Sheet.WarningBar()->Text().startsWith("Slot 1 of the roster is empty"));
    QTimer::singleShot(0, &page, [] {
        auto* rename = qobject_cast<CRenameDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(rename, nullptr);
        QTest::keyClicks(rename->NameEdit(), "Newcomer");
        rename->accept();
    });
    page.OnRenameCharacter();
    EXPECT_EQ(sheet.Sheet.WarningBar()->Text(), "");
    // Undo empties the slot again, so the warning must return. Nothing is saved in this test,
    // which proves that the bar follows the edits themselves.
    page.OnUndo();
    EXPECT_TRUE(sheet.Sheet.WarningBar()->Text().startsWith("Slot 1 of the roster is empty"));
}
