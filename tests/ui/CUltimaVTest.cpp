/*
 * Drives the CUltimaV page through its controls and checks the bytes it saves. SavedGame builds a
 * 4192-byte game, the fixture hands it to a PageDriver, and a test opens it, picks and types, then
 * saves and reads the file back. Expected bytes mostly start as a second SavedGame() with the
 * intended changes patched in, so the builder must return the same bytes on every call. Comparing
 * whole files also catches a write to the wrong place. Shared parameterised suites are
 * instantiated for the page at the end.
 */
#include "games/u5/CUltimaV.h"
#include "tests/support/PageDriver.h"
#include "tests/support/RealSavedGames.h"
#include "tests/support/RefusedField.h"
#include "tests/support/TestBytes.h"

namespace Id = UltimaVControl;
using namespace TestBytes;

namespace {

// Roster entries are 32 bytes each and start at offset 2: entry 1 is at 34, and entry 15 ends at
// 514, which is 0x202, where the food count begins.
constexpr int Entry(int k) {
    return 2 + 32 * k;
}

// The codes that vary between roster entries. Worn is in file order and is written from entry
// offset 0x19, with 0xFF for an empty place.
struct Hero {
    const char* Name;
    char Sex, Class, Health;
    std::array<quint8, 6> Worn; // helm, armour, weapon, shield, ring, amulet
};

// An Ultima V saved game made in the test. Every byte the page does not show is varied,
// so one it should leave alone and does not shows at once. The party stands on the third
// floor of a castle (map byte 3), two entries share a name and two are empty.
QByteArray SavedGame() {
    QByteArray bytes = Varied(4192);
    const Hero heroes[] = {
        {"Avatar", 0x0B, 'A', 'G', {2, 14, 38, 7, 44, 45}},
        {"Iolo", 0x0B, 'B', 'G', {0, 10, 20, 23, 0xFF, 0xFF}},
        {"Julia", 0x0C, 'B', 'P', {2, 14, 7, 38, 0xFF, 45}},       // a shield and an axe in hand
        {"Iolo", 0x0B, 'F', 'S', {0x30, 9, 16, 0xFF, 0xFF, 0xFF}}, // helm code of no item
        {"", 0x0C, 'F', 'G', {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"", 0x00, 0x00, 0x00, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}, // codes of no entry
    };
    // Entries 6 to 15 borrow the codes of heroes[4] but get names of their own, Hero6 to Hero15.
    for (int k = 0; k < 16; ++k) {
        const Hero& hero = heroes[k < 6 ? k : 4];
        const QByteArray name = k < 6 ? QByteArray(hero.Name) : "Hero" + QByteArray::number(k);
        const int at = Entry(k);
        // The padded name must be exactly 9 bytes: a longer one would make replace() grow the
        // array and shift every later offset.
        bytes.replace(at, 9, name.leftJustified(9, '\0'));
        bytes[at + 0x09] = hero.Sex;
        bytes[at + 0x0A] = hero.Class;
        bytes[at + 0x0B] = hero.Health;
        // Entry k has strength 10 + k, so a shown strength tells which entry it came from: 13 can
        // only be the strength of entry 3.
        for (int i = 0; i < 4; ++i) // strength, dexterity, intelligence, magic
            bytes[at + 0x0C + i] = char(10 + k + i);
        PutLE16(bytes, at + 0x10, quint16(100 + k)); // hit points
        PutLE16(bytes, at + 0x12, quint16(200 + k)); // maximum
        PutLE16(bytes, at + 0x14, quint16(1000 + k));
        bytes[at + 0x16] = char(1 + k % 8);
        for (int i = 0; i < 6; ++i)
            bytes[at + 0x19 + i] = char(hero.Worn[size_t(i)]);
    }
    PutLE16(bytes, 0x202, 211); // food
    PutLE16(bytes, 0x204, 9164);
    const char supplies[] = {98, 12, 37}; // keys, gems, torches
    bytes.replace(0x206, 3, QByteArray(supplies, 3));
    bytes[0x20B] = 5;                    // skull keys
    // The quest bytes are cleared so that the boxes start from known states; 0x20B lies in the
    // range but holds the skull keys and is skipped.
    for (int i = 0x209; i <= 0x219; ++i) // quest bytes, and the two kept ones among them
        if (i != 0x20B)
            bytes[i] = '\0';
    bytes[0x209] = 1; // grapple, as the game writes it
    bytes[0x20A] = 2; // two magic carpets
    bytes[0x20D] = char(0xFF);
    // The four stores lie back to back: items from 0x21A, spells from 0x24A, scrolls from 0x27A
    // and potions from 0x282. An item's quantity is at 0x21A plus the same code that a worn slot
    // holds, so code 16 is counted at 0x22A with the value 16. The remainder keeps the counts
    // below 90.
    for (int i = 0; i < 48 + 48 + 8 + 8; ++i) // items, spells, scrolls, potions
        bytes[0x21A + i] = char(i % 90);
    for (int i = 0; i < 8; ++i)
        bytes[0x2AA + i] = char(60 + i); // reagents
    bytes[0x2EF] = 3;                    // floor 3 of Blackthorn's castle
    // Each coordinate byte holds two letters, high half first, with A for 0 and P for 15: 0x1A
    // gives 1 and 10, so B and K.
    bytes[0x2F0] = 0x1A;                 // longitude B K
    bytes[0x2F1] = 0x06;                 // latitude A G
    return bytes;
}

class UltimaVPage : public ::testing::Test {
protected:
    // Every test gets its own fixture object, so edits made in one test do not reach the next.
    PageDriver<CUltimaV> Driver{"SAVED.GAM", SavedGame()};

    // Joins the map and both coordinates for a single comparison. Latitude comes first here,
    // although the file stores longitude first: bytes 0x1A, 0x06 read as "AG BK".
    QString Position() {
        return Driver.Text(Id::MapName) + " " + Driver.Text(Id::LatitudeHigh) +
               Driver.Text(Id::LatitudeLow) + " " + Driver.Text(Id::LongitudeHigh) +
               Driver.Text(Id::LongitudeLow);
    }
};

} // namespace

TEST_F(UltimaVPage, EditsARosterEntryEndToEnd) {
    const QString path = Driver.OpenWith();
    // Picked by position because entry 3 is also called Iolo, and a pick by name could not tell
    // them apart.
    Driver.PickAt(Id::Name, 1);
    const std::pair<int, const char*> typed[] = {
        {Id::HitPoints, "150"},   {Id::MaxHitPoints, "999"}, {Id::Experience, "9999"},
        {Id::Level, "8"},         {Id::Strength, "30"},      {Id::Dexterity, "31"},
        {Id::Intelligence, "32"}, {Id::Magic, "33"},
    };
    // Every typed value differs from the others, so two fields with swapped offsets would be
    // noticed.
    for (const auto& [id, text] : typed)
        Driver.Type(id, text);
    Driver.Pick(Id::Sex, "Female");
    Driver.Pick(Id::Class, "Mage");
    Driver.Pick(Id::Health, "Poisoned");
    Driver.Pick(Id::Weapon, "Glass Sword");
    Driver.Pick(Id::Armour, "Mystic Armor");
    Driver.Pick(Id::Helm, "None");
    Driver.Pick(Id::Shield, "Jeweled Shield");
    Driver.Pick(Id::AmuletWorn, "Ankh");
    Driver.Pick(Id::RingWorn, "Regeneration");

    QByteArray expected = SavedGame();
    const int at = Entry(1);
    expected[at + 0x09] = 0x0C;
    expected[at + 0x0A] = 'M';
    expected[at + 0x0B] = 'P';
    expected[at + 0x0C] = 30; // strength
    expected[at + 0x0D] = 31; // dexterity
    expected[at + 0x0E] = 32; // intelligence
    expected[at + 0x0F] = 33; // magic
    PutLE16(expected, at + 0x10, 150);
    PutLE16(expected, at + 0x12, 999);
    PutLE16(expected, at + 0x14, 9999);
    expected[at + 0x16] = 8;
    // Helm, armour, weapon, shield, ring, amulet: "None" is stored as 0xFF, the rest as item
    // codes, such as 39 for the Glass Sword.
    const char worn[] = {char(0xFF), 15, 39, 8, 44, 47};
    expected.replace(at + 0x19, 6, QByteArray(worn, 6));
    // The comparison covers the other 15 entries and all the varied filler too, so an edit that
    // spills past its own field fails here.
    EXPECT_EQ(Driver.SaveAndRead(path), expected);
}

TEST_F(UltimaVPage, PicksCharactersByPlaceAndKeepsEditsWithTheirOwner) {
    const QString path = Driver.OpenWith();
    // An empty name is listed by its place counted from 1, so index 4 shows as "(empty 5)". That
    // text is for display: the comparison at the end requires the stored name to stay empty.
    const QStringList names = Driver.Entries(Id::Name);
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names.mid(0, 6),
              QStringList({"Avatar", "Iolo", "Julia", "Iolo", "(empty 5)", "(empty 6)"}));

    // Each edit goes to the character shown while it was typed, equal names or not.
    const std::pair<int, const char*> strengths[] = {{1, "40"}, {3, "41"}, {5, "42"}, {4, "43"}};
    for (const auto& [position, strength] : strengths) {
        Driver.PickAt(Id::Name, position);
        // A list that looked its selection up again by text would jump from the second Iolo at 3
        // back to the first at 1.
        EXPECT_EQ(Driver.Get<QComboBox>(Id::Name)->currentIndex(), position);
        EXPECT_EQ(Driver.Text(Id::Strength), QString::number(10 + position));
        Driver.Type(Id::Strength, strength);
    }
    // Leaving entry 4 stores its edit, and returning to 3 must show 41 and Fighter; the other Iolo
    // has 40 and is a Bard.
    Driver.PickAt(Id::Name, 3);
    EXPECT_EQ(Driver.Text(Id::Strength), "41");
    EXPECT_EQ(Driver.Text(Id::Class), "Fighter");

    const QByteArray saved = Driver.SaveAndRead(path);
    QByteArray expected = SavedGame();
    for (const auto& [position, strength] : strengths)
        expected[Entry(position) + 0x0C] = char(QByteArray(strength).toInt());
    EXPECT_EQ(saved, expected);
}

TEST_F(UltimaVPage, EditsThePartyStoresAndSupplies) {
    const QString path = Driver.OpenWith();
    const std::pair<int, const char*> supplies[] = {
        {Id::Food, "1234"}, {Id::Gold, "5678"},    {Id::Torches, "9"},
        {Id::Keys, "8"},    {Id::SkullKeys, "77"}, {Id::Gems, "6"},
    };
    // Food and gold are 16-bit values; the other four supplies take one byte each.
    for (const auto& [id, text] : supplies)
        Driver.Type(id, text);

    // A quantity typed for one entry is stored under it when another is picked.
    Driver.Pick(Id::WeaponList, "Dagger");
    EXPECT_EQ(Driver.Text(Id::WeaponQuantity), "16"); // item code 16, at 0x22A
    Driver.Type(Id::WeaponQuantity, "7");
    Driver.Pick(Id::WeaponList, "Sling");
    EXPECT_EQ(Driver.Text(Id::WeaponQuantity), "17");
    Driver.Pick(Id::WeaponList, "Dagger");
    EXPECT_EQ(Driver.Text(Id::WeaponQuantity), "7");

    Driver.Pick(Id::SpellList, "Vas Flam"); // the fourteenth spell, at 0x257
    // Index 13 among the spells is byte 48 + 13 = 61 of the stores, and the builder put 61 there.
    EXPECT_EQ(Driver.Text(Id::SpellQuantity), "61");
    Driver.Type(Id::SpellQuantity, "55");
    // A name that begins another one ("In Zu Grav" comes first) still shows itself.
    Driver.Pick(Id::SpellList, "In Zu");
    EXPECT_EQ(Driver.Text(Id::SpellList), "In Zu");
    EXPECT_EQ(Driver.Text(Id::SpellQuantity), "76");
    Driver.Type(Id::SpellQuantity, "44");

    // Each row names a list, its quantity field, the entry to pick and a count. The counts all
    // differ, so a quantity stored under the wrong list is noticed.
    const std::tuple<int, int, const char*, const char*> stores[] = {
        {Id::ReagentList, Id::ReagentQuantity, "Mandrake", "12"},
        {Id::ScrollList, Id::ScrollQuantity, "An Tym", "13"},
        {Id::PotionList, Id::PotionQuantity, "Purlpe", "14"},
        {Id::AmuletList, Id::AmuletQuantity, "Ankh", "15"},
        {Id::RingList, Id::RingQuantity, "Protection", "16"},
        {Id::ArmourList, Id::ArmourQuantity, "Chain", "17"},
        {Id::ShieldList, Id::ShieldQuantity, "Magic Shield", "18"},
        {Id::HelmList, Id::HelmQuantity, "Spiked Helm", "19"},
    };
    for (const auto& [list, quantity, entry, count] : stores) {
        Driver.Pick(list, entry);
        Driver.Type(quantity, count);
    }

    QByteArray expected = SavedGame();
    PutLE16(expected, 0x202, 1234);
    PutLE16(expected, 0x204, 5678);
    expected[0x208] = 9;
    expected[0x206] = 8;
    expected[0x20B] = 77;
    expected[0x207] = 6;
    expected[0x22A] = 7;
    expected[0x257] = 55;
    expected[0x24A + 28] = 44;
    // Offsets follow the order of the rows above. Mandrake is the last of eight reagents, 0x2AA +
    // 7 = 0x2B1, and the Ankh is item 47, 0x21A + 47 = 0x249.
    const std::pair<int, char> counts[] = {{0x2B1, 12}, {0x281, 13}, {0x287, 14}, {0x249, 15},
                                           {0x245, 16}, {0x227, 17}, {0x221, 18}, {0x21D, 19}};
    for (const auto& [offset, count] : counts)
        expected[offset] = count;
    EXPECT_EQ(Driver.SaveAndRead(path), expected);
}

TEST_F(UltimaVPage, EitherHandHoldsAWeaponOrAShieldAndUnknownCodesAreKept) {
    const QString path = Driver.OpenWith();
    Driver.PickAt(Id::Name, 2);
    // Julia holds code 7 in the weapon place and 38 in the shield place, so each list has to show
    // an item that normally belongs to the other.
    EXPECT_EQ(Driver.Text(Id::Weapon), "Magic Shield");
    EXPECT_EQ(Driver.Text(Id::Shield), "Magic Axe");
    EXPECT_EQ(Driver.Text(Id::RingWorn), "None");
    Driver.PickAt(Id::Name, 3);
    // Item codes run from 0 to 47, so 0x30, which is 48, is the first one past the end. It is
    // shown by number instead of being replaced with a listed helm.
    EXPECT_EQ(Driver.Text(Id::Helm), "Unknown (0x30)");
    EXPECT_EQ(Driver.Text(Id::Shield), "None");
    // Another character's item of the other hand is not left behind in the lists.
    EXPECT_EQ(Driver.Entries(Id::Weapon).size(), 27);
    EXPECT_EQ(Driver.Entries(Id::Shield).size(), 6);
    Driver.PickAt(Id::Name, 5);
    for (int id : {Id::Sex, Id::Class, Id::Health})
        EXPECT_EQ(Driver.Text(id), "Unknown (0x00)") << id;
    // Visiting entries with odd codes must change nothing: 0x30 and the zero codes are saved as
    // they were read.
    EXPECT_EQ(Driver.SaveAndRead(path), SavedGame());
    // The "Unknown (0x00)" entry added for the previous character must be gone from the list
    // again.
    Driver.PickAt(Id::Name, 0);
    EXPECT_EQ(Driver.Entries(Id::Sex), QStringList({"Female", "Male"}));

    Driver.PickAt(Id::Name, 2);
    Driver.Pick(Id::Weapon, "Hands");
    Driver.Pick(Id::Shield, "Small Shield");
    const QByteArray saved = Driver.SaveAndRead(path);
    // "Hands" is the weapon list's name for an empty place, so it is stored as 0xFF.
    EXPECT_EQ(quint8(saved[Entry(2) + 0x1B]), 0xFF);
    EXPECT_EQ(quint8(saved[Entry(2) + 0x1C]), 4);
}

TEST_F(UltimaVPage, GoToMovesThePartyAndNotSpecifiedBringsBackTheOpeningPosition) {
    const QString path = Driver.OpenWith();
    EXPECT_EQ(Driver.Entries(PageControl::GoTo).size(), 69);
    // Opening a file selects no destination, and the position shown comes from the file.
    EXPECT_EQ(Driver.Text(PageControl::GoTo), "Not Specified");
    // The map byte also numbers the floor inside a castle: shown as its code and kept.
    EXPECT_EQ(Position(), "Unknown (0x03) AG BK");

    struct Trip {
        const char* Place;
        const char* Shown;
        quint8 Map, Longitude, Latitude;
    };
    // Order matters: "Not Specified" comes after four trips that were each saved, so it must
    // return to the position at opening and not to the last one saved. The heading row behaves in
    // the same way. Britain shows how a row is read: longitude 0x51 is FB and latitude 0x6A is GK.
    const Trip trips[] = {
        {"Britain", "Britannia GK FB", 0x00, 0x51, 0x6A},
        {"Doom", "Underworld HA HA", 0xFF, 0x70, 0x70},
        {"Codex", "Britannia OJ OJ", 0x00, 0xE9, 0xE9},
        {"Mystic Arms", "Underworld OL NF", 0xFF, 0xD5, 0xEB},
        {"Not Specified", "Unknown (0x03) AG BK", 0x03, 0x1A, 0x06},
        {"---- DUNGEONS ----", "Unknown (0x03) AG BK", 0x03, 0x1A, 0x06},
    };
    for (const Trip& trip : trips) {
        Driver.Pick(PageControl::GoTo, trip.Place);
        EXPECT_EQ(Position(), trip.Shown) << trip.Place;
        const QByteArray saved = Driver.SaveAndRead(path);
        EXPECT_EQ(quint8(saved[0x2EF]), trip.Map) << trip.Place;
        EXPECT_EQ(quint8(saved[0x2F0]), trip.Longitude) << trip.Place;
        EXPECT_EQ(quint8(saved[0x2F1]), trip.Latitude) << trip.Place;
    }
    // The last two trips restored all three bytes, so the file is back to its opening contents.
    EXPECT_EQ(PageDriver<CUltimaV>::ReadFile(path), SavedGame());
}

TEST_F(UltimaVPage, TypedLettersTurnCapitalAndTheMapByteStaysUntilTheMapChanges) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::LongitudeHigh, "b");
    // Q counts as 16, which wraps to 0; with B as 1 the longitude byte becomes 0x10.
    Driver.Type(Id::LongitudeLow, "q"); // past 'P' it wraps round to 'A'
    auto* latitude = Driver.Get<QLineEdit>(Id::LatitudeHigh);
    // Focus by Tab selects the whole text of a line edit, so one Backspace empties it.
    latitude->setFocus(Qt::TabFocusReason);
    QTest::keyClick(latitude, Qt::Key_Backspace); // an empty letter counts as 'P'
    Driver.LeaveFocus(latitude);
    QByteArray saved = Driver.SaveAndRead(path);
    // Saving does not rewrite the fields: Q stays visible although the file now holds the value of
    // A.
    EXPECT_EQ(Driver.Text(Id::LongitudeHigh), "B");
    EXPECT_EQ(Driver.Text(Id::LongitudeLow), "Q");
    EXPECT_EQ(quint8(saved[0x2F0]), 0x10);
    // The emptied letter gives 15 for the high half and the untouched G gives 6, hence 0xF6.
    EXPECT_EQ(quint8(saved[0x2F1]), 0xF6);
    EXPECT_EQ(quint8(saved[0x2EF]), 3);

    // Reading the file again shows the letters that were really stored, with A in place of Q and P
    // in place of the empty one.
    Driver.Click(PageControl::Reload);
    EXPECT_EQ(Position(), "Unknown (0x03) PG BA");
}

// The map is shown, not typed: Go To changes it. Text a screen reader or an on-screen keyboard
// puts into it through the accessibility interface moves nobody, and the map shows again.
TEST_F(UltimaVPage, TheMapTakesNothingThroughTheAccessibilityInterface) {
    // Map byte 0 is a listed map, unlike the builder's 3, so the test starts from a plain
    // "Britannia".
    const QString path = Driver.OpenWith([](QByteArray& bytes) { bytes[0x2EF] = 0; });
    const QByteArray original = PageDriver<CUltimaV>::ReadFile(path);
    ASSERT_EQ(Driver.Text(Id::MapName), "Britannia");
    Driver.Accessible(Id::MapName)->setText(QAccessible::Value, "Underworld");
    // Proves that the text really got into the control; without this the checks below could pass
    // with nothing attempted.
    ASSERT_EQ(Driver.Text(Id::MapName), "Underworld");
    EXPECT_EQ(Driver.SaveAndRead(path), original);
    EXPECT_EQ(Driver.Text(Id::MapName), "Britannia");

    // Go To must still work after the refused text, and Doom lies in the Underworld, stored as
    // 0xFF.
    Driver.Pick(PageControl::GoTo, "Doom");
    EXPECT_EQ(quint8(Driver.SaveAndRead(path)[0x2EF]), 0xFF);
}

TEST_F(UltimaVPage, QuestBoxesWriteOnlyWhenClicked) {
    const QString path = Driver.OpenWith();
    // Any non-zero byte shows as checked: the grapple is 1 and the carpets are 2.
    EXPECT_TRUE(Driver.Checked(Id::Grapple));
    EXPECT_TRUE(Driver.Checked(Id::MagicCarpet));
    EXPECT_FALSE(Driver.Checked(Id::Crown));

    Driver.Click(Id::Crown);
    // A box turned on by a click stores 0xFF, and one turned off stores 0.
    EXPECT_EQ(quint8(Driver.SaveAndRead(path)[0x20E]), 0xFF);
    Driver.Click(Id::Crown);
    Driver.Click(Id::Grapple);
    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(quint8(saved[0x20E]), 0x00);
    EXPECT_EQ(quint8(saved[0x209]), 0x00);
    EXPECT_EQ(quint8(saved[0x20A]), 2); // the carpets, never clicked, as the game wrote them
}

// Nothing is opened here, so the page shows its own starting values: zero is Britannia, letter A
// and strength 0.
TEST_F(UltimaVPage, AnUnopenedPageShowsAndSavesAFemaleAvatarWithNothingWorn) {
    const std::pair<int, const char*> shown[] = {
        {Id::Sex, "Female"},        {Id::Class, "Avatar"},   {Id::Health, "Good"},
        {Id::Weapon, "Hands"},      {Id::Armour, "Skin"},    {Id::RingWorn, "None"},
        {Id::MapName, "Britannia"}, {Id::LatitudeHigh, "A"}, {Id::Strength, "0"},
    };
    for (const auto& [id, text] : shown)
        EXPECT_EQ(Driver.Text(id), text) << id;

    const QString path = Driver.PathOf("SAVED.GAM");
    // With no file opened, saving asks for a name, so the answer has to be queued before the save.
    Driver.Dialogs.SaveAnswers.enqueue(path);
    QByteArray expected(4192, '\0');
    const char first[] = {0x0C, 'A', 'G'};
    // Only entry 0 gets valid codes and empty worn places; the other fifteen entries stay zero
    // throughout.
    expected.replace(Entry(0) + 0x09, 3, QByteArray(first, 3));
    expected.replace(Entry(0) + 0x19, 6, QByteArray(6, char(0xFF)));
    EXPECT_EQ(Driver.SaveAndRead(path), expected);
}

TEST_F(UltimaVPage, ControlsAreNamedForScreenReaders) {
    const std::pair<int, const char*> names[] = {
        {Id::LatitudeHigh, "Latitude, first letter"},
        {Id::LongitudeLow, "Longitude, second letter"},
        {Id::HitPoints, "Hit points"},
        {Id::MaxHitPoints, "Maximum hit points"},
        {Id::ReagentQuantity, "Reagent quantity"},
        {Id::MapName, "Map"},
        {Id::SandalwoodBox, "Sandlewood Box"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(Driver.Accessible(id)->text(QAccessible::Name), name) << id;

    const auto labels = Driver.Accessible(Id::Dexterity)->relations(QAccessible::Label);
    // Must stop the test when no label is related, because the next line reads the first element.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Dexterity");
    EXPECT_EQ(Driver.Accessible(Id::Sceptre)->text(QAccessible::Description),
              "The Scepter of Lord British.\nUsed to destroy magical fields,even those made by "
              "Shadowlords\nand those in Dungeon Doom.");
}

// Runs the shared suite on this page; 16 is the number of entries in its Name list.
INSTANTIATE_TEST_SUITE_P(UltimaV, RealSavedGames,
                         ::testing::Values(RealSavedGamesCase{[] { return new CUltimaV; }, "u5",
                                                              Id::Name, 16}));

// Each case pairs the Strength field with another control and ends with a file offset and the byte
// belonging there: 0xFF for a checked quest box, 'B' for a Bard, 16 for a Dagger. A quest box has
// no entry to pick, so its text is null.
INSTANTIATE_TEST_SUITE_P(
    UltimaV, RefusedField,
    ::testing::Values(RefusedFieldCase{"QuestBox", [] { return new CUltimaV; }, 4192, Id::Strength,
                                       Id::Sextant, nullptr, 0x216, 0xFF},
                      RefusedFieldCase{"ClassPick", [] { return new CUltimaV; }, 4192, Id::Strength,
                                       Id::Class, "Bard", Entry(0) + 0x0A, 'B'},
                      RefusedFieldCase{"WeaponPick", [] { return new CUltimaV; }, 4192,
                                       Id::Strength, Id::Weapon, "Dagger", Entry(0) + 0x1B, 16}),
    RefusedFieldCase::Name);
