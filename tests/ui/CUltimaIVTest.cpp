/*
 * Drives the Ultima IV page, which edits eight characters and the party they share, and checks
 * what it shows and saves. PartyBytes builds a file in which the characters' records, the counts
 * and the flag bytes hold known values, and the fixture hands it to a PageDriver. Several controls
 * share one field on screen: the name list chooses the character, and the item lists choose which
 * count is shown. Many tests therefore switch back and forth to see that an edit is stored under
 * the entry it was made for. The shared RealSavedGames and RefusedField tests run on this page at
 * the end.
 */
#include "games/u4/CUltimaIV.h"
#include "tests/support/PageDriver.h"
#include "tests/support/RealSavedGames.h"
#include "tests/support/RefusedField.h"
#include "tests/support/TestBytes.h"

namespace Id = UltimaIVControl;
using namespace TestBytes;

namespace {

// Gives the offset of a character's 39-byte record, counted from zero: Character(3) is 8 + 117 =
// 125. Eight records end at 320, which is 0x140, right where the food begins.
constexpr int Character(int index) {
    return 8 + 39 * index;
}

const char* const PartyNames[8] = {"Avatar", "Iolo",   "Shamino",  "Jaana",
                                   "Julia",  "Mariah", "Geoffrey", "Katrina"};

// A party made in the test: every byte the page does not show is varied, so one it
// should leave alone and does not shows at once.
QByteArray PartyBytes() {
    QByteArray bytes = Varied(502);
    // 70000 doesn't fit in 16 bits, so a page that handled just the low half of the moves would be
    // caught.
    PutLE32(bytes, 0x004, 70000); // moves
    for (int k = 0; k < 8; ++k) {
        const int c = Character(k);
        // The order is hit points, maximum hit points, experience, strength, dexterity,
        // intelligence and magic. Adding k gives every character different numbers, so a value
        // from the wrong record shows: strength is 22 for character 2 and 23 for character 3.
        const quint16 stats[] = {quint16(100 + k), quint16(200 + k), quint16(1000 + k),
                                 quint16(20 + k),  quint16(30 + k),  quint16(40 + k),
                                 quint16(50 + k)};
        for (int i = 0; i < 7; ++i)
            PutLE16(bytes, c + 2 * i, stats[i]);
        PutLE16(bytes, c + 16, quint16(k));     // weapon
        // Armour counts down while the weapon counts up, so the two codes differ in every record
        // and can't be swapped unnoticed.
        PutLE16(bytes, c + 18, quint16(7 - k)); // armour
        // Leftovers after the zero byte, as the game leaves them.
        QByteArray name = QByteArray(PartyNames[k]) + '\0' + "leftovers!!!!!!!";
        // Even the shortest name, with its zero and the 16 leftover characters, is longer than 16
        // bytes, so the cut always fills the field exactly and the record keeps its length.
        bytes.replace(c + 20, 16, name.left(16));
        // 0x0B is male and 0x0C female, as the edit to "Female" below expects.
        bytes[c + 36] = k % 2 ? 0x0B : 0x0C;
        bytes[c + 37] = char(k);
        bytes[c + 38] = "GDPSGDPS"[k];
    }
    // 30099 hundredths show as 300, with 99 left over that the page doesn't display.
    PutLE32(bytes, 0x140, 30099); // food, in hundredths
    PutLE16(bytes, 0x144, 1234);  // gold
    // From here the 16-bit counts follow one another without a gap up to 0x1D2. Each group starts
    // at its own round number, so a count read from the wrong group is easy to tell.
    for (int i = 0; i < 8; ++i)
        PutLE16(bytes, 0x146 + 2 * i, quint16(10 + i)); // virtues
    for (int i = 0; i < 4; ++i)
        PutLE16(bytes, 0x156 + 2 * i, quint16(5 + i)); // torches, gems, keys, sextants
    for (int i = 0; i < 8; ++i)
        PutLE16(bytes, 0x15E + 2 * i, quint16(20 + i)); // armour
    for (int i = 0; i < 16; ++i)
        PutLE16(bytes, 0x16E + 2 * i, quint16(30 + i)); // weapons
    for (int i = 0; i < 8; ++i)
        PutLE16(bytes, 0x18E + 2 * i, quint16(50 + i)); // reagents
    for (int i = 0; i < 26; ++i)
        PutLE16(bytes, 0x19E + 2 * i, quint16(60 + i)); // mixed spells
    bytes[0x1D2] = 0x02;       // the destroyed skull's bit, which has no box
    // The two lowest bits are clear, so the boxes for the horn and the wheel start unchecked while
    // the six bits above them are set and must survive.
    bytes[0x1D3] = char(0xFC); // bits without a box
    // Each half of a position byte is one letter counted from A: 3 is D and 10 is K. The latitude
    // 0xC5 gives 12 and 5, so M and F.
    bytes[0x1D4] = 0x3A;       // longitude D K
    bytes[0x1D5] = char(0xC5); // latitude M F
    bytes[0x1D6] = 0x00;       // stones
    bytes[0x1D7] = 0x10;       // runes: Sacrifice
    return bytes;
}

class UltimaIVPage : public ::testing::Test {
protected:
    // Every test starts with its own page and its own copy of these bytes.
    PageDriver<CUltimaIV> Driver{"PARTY.SAV", PartyBytes()};
};

} // namespace

TEST_F(UltimaIVPage, EditsACharacterAndThePartyEndToEnd) {
    const QString path = Driver.OpenWith();
    // The character has to be picked before the edits, because the fields below it belong to the
    // record picked at that moment. Record 3 is far enough in to expose a wrong record size.
    Driver.PickAt(Id::Name, 3);
    EXPECT_EQ(Driver.Text(Id::Name), "Jaana");
    EXPECT_EQ(Driver.Text(Id::HitPoints), "103");
    Driver.Pick(Id::Sex, "Female");
    Driver.Pick(Id::Class, "Shepherd");
    Driver.Pick(Id::Health, "Good");
    Driver.Type(Id::HitPoints, "999");
    Driver.Type(Id::MaxHitPoints, "998");
    Driver.Type(Id::Experience, "9999");
    Driver.Type(Id::Strength, "99");
    Driver.Type(Id::Dexterity, "98");
    Driver.Type(Id::Intelligence, "97");
    Driver.Type(Id::Magic, "96");
    Driver.Pick(Id::Weapon, "Mystic Sword");
    Driver.Pick(Id::Armour, "Mystic Robe");

    Driver.Type(Id::Food, "2500");
    Driver.Type(Id::Gold, "9999");
    Driver.Type(Id::Torches, "11");
    Driver.Type(Id::Gems, "12");
    Driver.Type(Id::Keys, "13");
    Driver.Type(Id::Sextants, "14");
    Driver.Type(Id::Moves, "-1");
    // In this and the pairs that follow, the entry comes first and its quantity second, since the
    // quantity is stored under the entry on show.
    Driver.Pick(Id::SpellList, "Z-Down");
    Driver.Type(Id::SpellQuantity, "91");
    Driver.Pick(Id::ReagentList, "Mandrake");
    Driver.Type(Id::ReagentQuantity, "92");
    Driver.Pick(Id::ArmourList, "Magic Plate");
    Driver.Type(Id::ArmourQuantity, "93");
    Driver.Pick(Id::WeaponList, "Magic Wand");
    Driver.Type(Id::WeaponQuantity, "94");
    Driver.Pick(Id::VirtueList, "Humility");
    Driver.Type(Id::VirtueValue, "0");

    // Everything not listed below must come back unchanged, the other seven characters included.
    QByteArray expected = PartyBytes();
    const int c = Character(3);
    expected[c + 36] = 0x0C;
    expected[c + 37] = 7;
    expected[c + 38] = 'G';
    const quint16 stats[] = {999, 998, 9999, 99, 98, 97, 96};
    for (int i = 0; i < 7; ++i)
        PutLE16(expected, c + 2 * i, stats[i]);
    // These are codes of what the character wears and wields. They are separate from the party's
    // counts, which are set further down.
    PutLE16(expected, c + 16, 15);
    PutLE16(expected, c + 18, 7);
    // -1 typed as moves fills all 32 bits, and the page reads them back as -1, so the number is
    // treated as signed.
    PutLE32(expected, 0x004, 0xFFFFFFFF);
    // Food typed as 2500 is stored in hundredths, so as 250000.
    PutLE32(expected, 0x140, 250000);
    PutLE16(expected, 0x144, 9999);
    for (int i = 0; i < 4; ++i)
        PutLE16(expected, 0x156 + 2 * i, quint16(11 + i));
    // The picked entries sit at or near the end of their lists: Z-Down is spell 25 and Mandrake
    // reagent 7, counted from zero, at two bytes each.
    PutLE16(expected, 0x19E + 2 * 25, 91);
    PutLE16(expected, 0x18E + 2 * 7, 92);
    PutLE16(expected, 0x15E + 2 * 6, 93);
    PutLE16(expected, 0x16E + 2 * 14, 94);
    PutLE16(expected, 0x146 + 2 * 7, 0);
    EXPECT_EQ(Driver.SaveAndRead(path), expected);
    EXPECT_EQ(Driver.Text(Id::Moves), "-1");
}

TEST_F(UltimaIVPage, SwitchingCharactersAndItemsStoresEditsUnderThePreviousOne) {
    const QString path = Driver.OpenWith();
    Driver.PickAt(Id::Name, 1);
    Driver.Type(Id::Strength, "77");
    Driver.Pick(Id::Class, "Tinker");
    // Leaving character 1 must store both edits in its record before character 2 is shown, whose
    // strength is 20 + 2 and whose class is 2, the Fighter.
    Driver.PickAt(Id::Name, 2);
    EXPECT_EQ(Driver.Text(Id::Strength), "22");
    EXPECT_EQ(Driver.Text(Id::Class), "Fighter");
    Driver.PickAt(Id::Name, 1);
    EXPECT_EQ(Driver.Text(Id::Strength), "77");
    EXPECT_EQ(Driver.Text(Id::Class), "Tinker");

    // This goes to the first reagent, which was on show from the start. Garlic is the third and
    // holds 50 + 2.
    Driver.Type(Id::ReagentQuantity, "7");
    Driver.Pick(Id::ReagentList, "Garlic");
    EXPECT_EQ(Driver.Text(Id::ReagentQuantity), "52");
    Driver.Type(Id::VirtueValue, "3");
    Driver.Pick(Id::VirtueList, "Valor");
    EXPECT_EQ(Driver.Text(Id::VirtueValue), "12");

    const QByteArray saved = Driver.SaveAndRead(path);
    // Strength is the fourth 16-bit number of a record, so 6 bytes in; the class code is one byte
    // at 37.
    EXPECT_EQ(LE16At(saved, Character(1) + 6), 77);
    EXPECT_EQ(saved[Character(1) + 37], 4);
    EXPECT_EQ(LE16At(saved, 0x18E), 7);
    EXPECT_EQ(LE16At(saved, 0x146), 3);
}

TEST_F(UltimaIVPage, EachBoxSetsAndClearsOnlyItsOwnBit) {
    struct Box {
        int Id;
        int Offset;
        quint8 Bit;
    };
    // The bit 0x02 at 0x1D2 is missing on purpose: it has no box, and PartyBytes sets it so that a
    // save which lost it would fail.
    const Box boxes[] = {
        {Id::MondainsSkull, 0x1D2, 0x01}, {Id::CandleOfLove, 0x1D2, 0x04},
        {Id::BookOfTruth, 0x1D2, 0x08},   {Id::BellOfCourage, 0x1D2, 0x10},
        {Id::KeyOfCourage, 0x1D2, 0x20},  {Id::KeyOfLove, 0x1D2, 0x40},
        {Id::KeyOfTruth, 0x1D2, 0x80},    {Id::SilverHorn, 0x1D3, 0x01},
        {Id::Wheel, 0x1D3, 0x02},         {Id::BlueStone, 0x1D6, 0x01},
        {Id::YellowStone, 0x1D6, 0x02},   {Id::RedStone, 0x1D6, 0x04},
        {Id::GreenStone, 0x1D6, 0x08},    {Id::OrangeStone, 0x1D6, 0x10},
        {Id::PurpleStone, 0x1D6, 0x20},   {Id::WhiteStone, 0x1D6, 0x40},
        {Id::BlackStone, 0x1D6, 0x80},
    };
    const QString path = Driver.OpenWith();
    // Every round starts and ends with this file, because the second click takes the bit out
    // again.
    const QByteArray original = PartyBytes();
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.Id);
        EXPECT_FALSE(Driver.Checked(box.Id));
        Driver.Click(box.Id);
        EXPECT_TRUE(Driver.Checked(box.Id));
        QByteArray expected = original;
        // The new bit is added to those already there: the candle turns 0x02 into 0x06, and the
        // horn turns 0xFC into 0xFD.
        expected[box.Offset] = char(quint8(original[box.Offset]) | box.Bit);
        EXPECT_EQ(Driver.SaveAndRead(path), expected);
        Driver.Click(box.Id);
        EXPECT_FALSE(Driver.Checked(box.Id));
        EXPECT_EQ(Driver.SaveAndRead(path), original);
    }
}

TEST_F(UltimaIVPage, TheRuneBoxShowsAndSetsTheRuneOfThePickedVirtue) {
    const QString path = Driver.OpenWith();
    EXPECT_FALSE(Driver.Checked(Id::Rune));
    // The file has just the rune of Sacrifice, 0x10, so the one box must follow the list and
    // change from virtue to virtue.
    Driver.Pick(Id::RuneList, "Sacrifice");
    EXPECT_TRUE(Driver.Checked(Id::Rune));
    Driver.Pick(Id::RuneList, "Valor");
    EXPECT_FALSE(Driver.Checked(Id::Rune));
    Driver.Click(Id::Rune);
    // Moving on must store the click under Valor and not carry the check mark over to Justice.
    Driver.Pick(Id::RuneList, "Justice");
    EXPECT_FALSE(Driver.Checked(Id::Rune));
    // Valor's bit 0x04 joins Sacrifice's 0x10, which gives 0x14.
    EXPECT_EQ(Driver.SaveAndRead(path)[0x1D7], 0x14);
}

TEST_F(UltimaIVPage, GoToMovesThePartyAndNotSpecifiedBringsTheOpenedPositionBack) {
    const QString path = Driver.OpenWith();
    EXPECT_EQ(Driver.Text(PageControl::GoTo), "Not Specified");
    Driver.Pick(PageControl::GoTo, "Britain");
    const QStringList britain = {"G", "K", "F", "C"};
    const int boxes[] = {Id::Latitude1, Id::Latitude2, Id::Longitude1, Id::Longitude2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Driver.Text(boxes[i]), britain[i]);
    QByteArray saved = Driver.SaveAndRead(path);
    // Britain is 106, or 0x6A, which reads as G K, and 82, or 0x52, which reads as F C. The
    // latitude is the second of the two bytes.
    EXPECT_EQ(quint8(saved[0x1D5]), 106);
    EXPECT_EQ(quint8(saved[0x1D4]), 82);

    // Britain has been saved by now, yet this entry must return to the position the file was
    // opened with, not to the one saved last.
    Driver.Pick(PageControl::GoTo, "Not Specified");
    const QStringList opened = {"M", "F", "D", "K"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Driver.Text(boxes[i]), opened[i]);
    EXPECT_EQ(Driver.SaveAndRead(path), PartyBytes());
}

TEST_F(UltimaIVPage, EveryPlaceGivesItsPosition) {
    struct Row {
        const char* Place;
        quint8 Y, X;
    };
    // Y is the latitude at 0x1D5 and X the longitude at 0x1D4, so the columns run opposite to the
    // file.
    const Row rows[] = {
        {"Britain", 106, 82},
        {"Buccaneers Den", 158, 136},
        {"Cove", 90, 136},
        {"Empath Abbey", 50, 28},
        {"Jhelom", 222, 36},
        {"LB's Castle", 107, 86},
        {"Magincia", 169, 187},
        {"Minoc", 20, 159},
        {"Moonglow", 135, 232},
        {"Paws", 145, 98},
        {"Serpent's Hold", 241, 146},
        {"Skara Brae", 128, 22},
        {"The Lycaeum", 107, 218},
        {"Trinsic", 184, 106},
        {"Vesper", 59, 201},
        {"Yew", 43, 58},
        {"Deceit", 73, 240},
        {"Despise", 67, 91},
        {"Destard", 168, 72},
        {"Wrong", 20, 126},
        {"Covetous", 27, 156},
        {"Shame", 102, 58},
        {"Hythloth", 240, 239},
        {"Compassion", 92, 128},
        {"Honesty", 66, 233},
        {"Honor", 207, 81},
        {"Humility", 216, 231},
        {"Justice", 11, 73},
        {"Sacrifice", 45, 205},
        {"Spirituality", 19, 166},
        {"Valor", 229, 36},
        {"Bell of Courage", 208, 176},
        {"Book of Truth", 6, 6},
        {"Candle of Love", 1, 22},
        {"Mondain's Skull", 245, 197},
        {"Balloon", 242, 233},
        {"Wheel", 215, 96},
        {"Silver Horn", 173, 45},
        {"Black Stone", 133, 224},
        {"White Stone", 80, 64},
        {"Mystic Armour", 4, 22},
        {"Mystic Weapons", 15, 8},
        {"Nightshade", 149, 46},
        {"Mandrake Root", 54, 182},
    };
    const QString path = Driver.OpenWith();
    // The list has more entries than this table has rows, "Not Specified" among them, so its
    // length is checked separately.
    EXPECT_EQ(Driver.Get<QComboBox>(PageControl::GoTo)->count(), 53);
    for (const Row& row : rows) {
        // The file isn't opened again between rows, so each place must replace the position left
        // by the one before.
        Driver.Pick(PageControl::GoTo, row.Place);
        const QByteArray saved = Driver.SaveAndRead(path);
        EXPECT_EQ(quint8(saved[0x1D5]), row.Y) << row.Place;
        EXPECT_EQ(quint8(saved[0x1D4]), row.X) << row.Place;
    }
}

TEST_F(UltimaIVPage, LocationLettersAreTypedAsTheGameWritesThem) {
    const QString path = Driver.OpenWith();
    // A small letter counts like a capital: b is 1. Q would be 16, which wraps to 0, so the
    // latitude becomes 0x10. The p gives 15 and the second longitude letter keeps its K, so the
    // longitude becomes 0xFA.
    Driver.Type(Id::Latitude1, "b");
    Driver.Type(Id::Latitude2, "Q"); // past P the letters wrap round to A
    Driver.Type(Id::Longitude1, "p");
    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(quint8(saved[0x1D5]), 0x10);
    EXPECT_EQ(quint8(saved[0x1D4]), 0xFA);
    // What was typed shows in upper case until the page shows the record again.
    EXPECT_EQ(Driver.Text(Id::Latitude1), "B");
    EXPECT_EQ(Driver.Text(Id::Latitude2), "Q");
    // Picking a spell makes the page store its fields and show the record again, and the record
    // holds 0 for this letter, which is A.
    Driver.Pick(Id::SpellList, "Blink");
    EXPECT_EQ(Driver.Text(Id::Latitude2), "A");
}

TEST_F(UltimaIVPage, AVirtueValueOutOfRangeIsCaughtAtTheNextExchange) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::VirtueValue, "120");
    // Leaving this field doesn't check it, so no message may have come up yet.
    EXPECT_TRUE(Driver.Dialogs.Messages.isEmpty());
    Driver.Pick(Id::VirtueList, "Valor");
    ASSERT_EQ(Driver.Dialogs.Messages.size(), 1);
    EXPECT_EQ(Driver.Dialogs.Messages[0].Text, "Please enter an integer between 0 and 99.");
    // The list goes back to the virtue whose value is wrong. If it stayed on Valor, the 120 would
    // appear to belong to the wrong virtue.
    EXPECT_EQ(Driver.Text(Id::VirtueList), "Honesty");
    // The 120 is still in the field, so Save is refused too and the file keeps its bytes.
    Driver.Click(PageControl::Save);
    EXPECT_EQ(PageDriver<CUltimaIV>::ReadFile(path), PartyBytes());
    Driver.Type(Id::VirtueValue, "99");
    EXPECT_EQ(LE16At(Driver.SaveAndRead(path), 0x146), 99);
}

TEST_F(UltimaIVPage, FoodKeepsItsHundredthsUntilItIsChanged) {
    const QString path = Driver.OpenWith();
    EXPECT_EQ(Driver.Text(Id::Food), "300");
    // An edit elsewhere makes the save write a changed record. 30099 is 0x7593, low byte first 93
    // 75, and must not be rounded down to 30000.
    Driver.Type(Id::Gold, "1");
    EXPECT_EQ(Driver.SaveAndRead(path).mid(0x140, 4), QByteArray::fromHex("93750000"));
    // A new amount drops the old hundredths: 301 becomes 30100, or 0x7594, and not 30199.
    Driver.Type(Id::Food, "301");
    EXPECT_EQ(Driver.SaveAndRead(path).mid(0x140, 4), QByteArray::fromHex("94750000"));
}

TEST_F(UltimaIVPage, CodesOutsideTheListsAreShownAsUnknownAndKeptOnEveryCharacter) {
    const QString path = Driver.OpenWith([](QByteArray& bytes) {
        // Two characters get unknown codes, so the test can leave one for the other and see that
        // neither loses them or takes over the other's.
        for (int k : {0, 5}) {
            bytes[Character(k) + 36] = 0x07;
            bytes[Character(k) + 37] = 9;
            bytes[Character(k) + 38] = 'X';
            PutLE16(bytes, Character(k) + 16, 20);
            PutLE16(bytes, Character(k) + 18, 8);
        }
    });
    EXPECT_EQ(Driver.Text(Id::Sex), "Unknown (0x07)");
    EXPECT_EQ(Driver.Text(Id::Class), "Unknown (0x09)");
    // Health is a letter, and X is 0x58. The weapon code 20 shows as 0x14, since unknown codes are
    // shown in hexadecimal.
    EXPECT_EQ(Driver.Text(Id::Health), "Unknown (0x58)");
    EXPECT_EQ(Driver.Text(Id::Weapon), "Unknown (0x14)");
    EXPECT_EQ(Driver.Text(Id::Armour), "Unknown (0x08)");
    // The edits to strength give both records a real change to store, so the unknown codes have to
    // survive a write and not just a look.
    Driver.Type(Id::Strength, "1");
    Driver.PickAt(Id::Name, 5);
    EXPECT_EQ(Driver.Text(Id::Class), "Unknown (0x09)");
    Driver.Type(Id::Strength, "2");
    Driver.PickAt(Id::Name, 0);
    // Picking a class replaces the code of character 0. Character 5 must still have 9 at the end.
    Driver.Pick(Id::Class, "Druid");

    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(saved[Character(0) + 37], 3);
    for (int k : {0, 5}) {
        EXPECT_EQ(saved[Character(k) + 36], 0x07) << k;
        EXPECT_EQ(saved[Character(k) + 38], 'X') << k;
        EXPECT_EQ(LE16At(saved, Character(k) + 16), 20) << k;
        EXPECT_EQ(LE16At(saved, Character(k) + 18), 8) << k;
    }
    EXPECT_EQ(saved[Character(5) + 37], 9);
}

TEST_F(UltimaIVPage, CharactersArePickedByPositionAndNamesKeepTheirBytes) {
    const QString path = Driver.OpenWith([](QByteArray& bytes) {
        // Characters 1 and 4 now share the name Iolo, so a page that looked a character up by name
        // would find the wrong one. The last name fills all 16 bytes and has no zero to end it.
        bytes.replace(Character(4) + 20, 16, QByteArray("Iolo\0other bytes", 16));
        bytes.replace(Character(7) + 20, 16, QByteArray("Abcdefghijklmnop"));
    });
    auto* selector = Driver.Get<QComboBox>(Id::Name);
    ASSERT_EQ(selector->count(), 8);
    EXPECT_EQ(selector->itemText(7), "Abcdefghijklmnop");
    Driver.PickAt(Id::Name, 1);
    Driver.Type(Id::Strength, "61");
    Driver.PickAt(Id::Name, 4);
    // 24 is 20 + 4, so the second Iolo shows its own strength and not the 61 just typed for the
    // first.
    EXPECT_EQ(Driver.Text(Id::Strength), "24");
    Driver.Type(Id::Strength, "64");
    Driver.PickAt(Id::Name, 1);
    EXPECT_EQ(Driver.Text(Id::Strength), "61");
    EXPECT_EQ(selector->currentIndex(), 1);

    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(LE16At(saved, Character(1) + 6), 61);
    EXPECT_EQ(LE16At(saved, Character(4) + 6), 64);
    // Names are used here to pick and not to edit, so even the bytes after the zero must come back
    // as they were.
    EXPECT_EQ(saved.mid(Character(4) + 20, 16), QByteArray("Iolo\0other bytes", 16));
    EXPECT_EQ(saved.mid(Character(1) + 20, 16), PartyBytes().mid(Character(1) + 20, 16));
}

TEST_F(UltimaIVPage, ControlsAreNamedForScreenReaders) {
    const std::pair<int, const char*> names[] = {
        {Id::MaxHitPoints, "Maximum hit points"}, {Id::ReagentQuantity, "Reagent quantity"},
        {Id::VirtueValue, "Virtue value"},        {Id::Longitude2, "Longitude, second letter"},
        {Id::KeyOfTruth, "Key of Truth"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(Driver.Accessible(id)->text(QAccessible::Name), name) << id;

    // On Linux a list's accessible name is its text; the name it is given still counts.
    EXPECT_EQ(Driver.page().Control(Id::RuneList)->accessibleName(), "Virtue of the rune");
    const auto labels = Driver.Accessible(Id::Health)->relations(QAccessible::Label);
    // Exactly one label is expected, and the check keeps labels[0] from reading an empty list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Health");
    EXPECT_EQ(Driver.Accessible(Id::HitPoints)->text(QAccessible::Description),
              "The amount of damage the selected  character can absorb before death.");
}

// This page also passes its name list and the number 8, the size of the party, since its fields
// change with the character picked.
INSTANTIATE_TEST_SUITE_P(UltimaIV, RealSavedGames,
                         ::testing::Values(RealSavedGamesCase{[] { return new CUltimaIV; }, "u4",
                                                              Id::Name, 8}));

// Each case pairs a number field with a second control and tells where that control's value lies
// in the 502-byte file. The first uses the blue stone, bit 0x01 at 0x1D6, and passes no entry text
// because a box has none to pick. The second picks "Bow", code 7, as the weapon of character 0, at
// 8 + 16 = 24.
INSTANTIATE_TEST_SUITE_P(
    UltimaIV, RefusedField,
    ::testing::Values(RefusedFieldCase{"StoneBox", [] { return new CUltimaIV; }, 502, Id::Strength,
                                       Id::BlueStone, nullptr, 0x1D6, 0x01},
                      RefusedFieldCase{"WeaponPick", [] { return new CUltimaIV; }, 502,
                                       Id::Dexterity, Id::Weapon, "Bow", Character(0) + 16, 7}),
    RefusedFieldCase::Name);
