/*
 * Drives the Ultima II page through its controls as a player would, then compares the text it
 * shows and the bytes it saves with what the edits should give. PlayerFile builds the starting
 * file, and the fixture hands it to a PageDriver that is new for every test. A typical test opens
 * a file, types or picks, saves and reads the file back. The expected bytes come from PlayerFile
 * too, with just the edited offsets changed, so a stray write elsewhere fails the comparison. The
 * shared RealSavedGames tests run on this page at the end.
 */
#include "games/u2/CUltimaII.h"
#include "tests/support/PageDriver.h"
#include "tests/support/RealSavedGames.h"
#include "tests/support/TestBytes.h"

namespace Id = UltimaIIControl;
using namespace TestBytes;

namespace {

// An Ultima II player file made in the test: every byte varied, numbers in packed decimal,
// so a byte the page should leave alone and does not shows at once.
QByteArray PlayerFile(qsizetype size = 256) {
    // The varied bytes go in first and the known fields over them, so an offset not set below
    // keeps its varied value. The last field ends at 0xAF, so a longer size only adds bytes after
    // the fields.
    QByteArray bytes = Varied(size);
    // Name "Iolo" with leftovers after its zero byte.
    bytes.replace(0, 16, QByteArray("Iolo\0oldjunk!!!!", 16));
    bytes[0x10] = 'M';
    bytes[0x11] = 2; // Wizard
    bytes[0x12] = 1; // Elf
    // Packed decimal puts two digits in one byte: 31 becomes 0x31, so the six attributes read 31
    // to 36 and a mix-up between two of them would show.
    for (int i = 0; i < 6; ++i)
        bytes[0x15 + i] = char(Bcd(31 + i));             // strength .. intelligence
    // A two-byte number holds four digits with the higher pair first, so the bytes 15 00 read as
    // 1500.
    bytes.replace(0x1B, 2, QByteArray::fromHex("1500")); // hit points
    bytes.replace(0x1D, 2, QByteArray::fromHex("0987")); // food
    bytes.replace(0x20, 2, QByteArray::fromHex("4321")); // experience
    bytes.replace(0x22, 2, QByteArray::fromHex("0050")); // coins
    bytes[0x24] = 41;                                    // longitude, a plain byte
    bytes[0x25] = 42;                                    // latitude
    for (int i = 0; i < 3; ++i)
        bytes[0x2E + i] = char(Bcd(5 + i)); // torches, keys, tools
    for (int i = 0; i < 9; ++i)
        bytes[0x41 + i] = char(Bcd(20 + i)); // weapons
    for (int i = 0; i < 6; ++i)
        bytes[0x61 + i] = char(Bcd(10 + i)); // armour
    for (int i = 0; i < 9; ++i)
        bytes[0x81 + i] = char(Bcd(40 + i)); // spells
    // The sixteen items run from rings at 0xA0 to tri-lithiums at 0xAF, with the values 50 to 65.
    for (int i = 0; i < 16; ++i)
        bytes[0xA0 + i] = char(Bcd(50 + i)); // items
    return bytes;
}

class UltimaIIPage : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so edits made in one test can't reach
    // another. These bytes are what OpenWith opens when a test gives no others.
    PageDriver<CUltimaII> Driver{"PLAYER", PlayerFile()};
};

} // namespace

TEST_F(UltimaIIPage, EditsAPlayerEndToEnd) {
    // The DOS game writes 384 bytes; what follows the record is kept as it is.
    for (const qsizetype size : {256, 384}) {
        // Both sizes go through the same page, so the trace tells which one failed.
        SCOPED_TRACE(size);
        const QString path = Driver.OpenFile("PLAYER", PlayerFile(size));
        Driver.Type(Id::Name, "Dupre");
        Driver.Pick(Id::Sex, "Female");
        Driver.Pick(Id::Class, "Thief");
        Driver.Pick(Id::Race, "Hobbit");
        Driver.Type(Id::HitPoints, "9999");
        Driver.Type(Id::Experience, "250");
        Driver.Type(Id::Strength, "99");
        Driver.Type(Id::Intelligence, "5");
        Driver.Type(Id::Food, "1000");
        Driver.Type(Id::Coins, "1234");
        Driver.Type(Id::Torches, "15");
        Driver.Type(Id::Keys, "3");
        Driver.Type(Id::Tools, "42");
        Driver.Type(Id::Longitude, "63");
        Driver.Type(Id::Latitude, "0");
        Driver.Type(Id::Rings, "10");
        Driver.Type(Id::BlueTassles, "88");
        Driver.Type(Id::TriLithiums, "9");
        // The entry has to be picked before its quantity is typed, because the quantity field
        // belongs to whichever entry is picked at that moment.
        Driver.Pick(Id::SpellList, "Kill");
        Driver.Type(Id::SpellQuantity, "7");
        Driver.Pick(Id::ArmourList, "Power");
        Driver.Type(Id::ArmourQuantity, "5");
        Driver.Pick(Id::WeaponList, "Quick Sword");
        Driver.Type(Id::WeaponQuantity, "99");

        QByteArray expected = PlayerFile(size);
        // An edited name is padded with zeros to its full 16 bytes, so the leftovers after "Iolo"
        // must be gone.
        expected.replace(0, 16, QByteArray("Dupre\0\0\0\0\0\0\0\0\0\0\0", 16));
        expected[0x10] = 'F';
        expected[0x11] = 3;
        expected[0x12] = 3;
        expected.replace(0x1B, 2, QByteArray::fromHex("9999"));
        expected.replace(0x20, 2, QByteArray::fromHex("0250"));
        expected[0x15] = char(0x99);
        expected[0x1A] = 0x05;
        expected.replace(0x1D, 2, QByteArray::fromHex("1000"));
        expected.replace(0x22, 2, QByteArray::fromHex("1234"));
        expected[0x2E] = 0x15;
        expected[0x2F] = 0x03;
        expected[0x30] = 0x42;
        // The position is plain binary, unlike the numbers around it: 63 is stored as 0x3F, where
        // packed decimal would give 0x63.
        expected[0x24] = 63;
        expected[0x25] = 0;
        expected[0xA0] = 0x10;
        expected[0xAC] = char(0x88);
        expected[0xAF] = 0x09;
        // Kill, Power and Quick Sword are the last entries of their lists, at 0x81 + 8, 0x61 + 5
        // and 0x41 + 8. A list one entry too short or shifted by one would miss these offsets.
        expected[0x89] = 0x07;
        expected[0x66] = 0x05;
        expected[0x49] = char(0x99);
        // Comparing hex text makes a failure show which bytes differ.
        EXPECT_EQ(Driver.SaveAndRead(path).toHex(' '), expected.toHex(' '));
    }
}

TEST_F(UltimaIIPage, CodesOutsideTheListsAreShownAsUnknownAndKept) {
    QByteArray bytes = PlayerFile();
    // Sex is stored as a letter, class and race as small numbers; none of these three values has
    // an entry in its list.
    bytes[0x10] = 0;
    bytes[0x11] = 0x41;
    bytes[0x12] = 9;
    const QString path = Driver.OpenFile("PLAYER", bytes);
    EXPECT_EQ(Driver.Text(Id::Sex), "Unknown (0x00)");
    EXPECT_EQ(Driver.Text(Id::Class), "Unknown (0x41)");
    EXPECT_EQ(Driver.Text(Id::Race), "Unknown (0x09)");
    // Picking a known class replaces that one code. The unknown sex and race must still be saved
    // as they were read.
    Driver.Pick(Id::Class, "Clerc");
    bytes[0x11] = 1;
    EXPECT_EQ(Driver.SaveAndRead(path), bytes);
}

TEST_F(UltimaIIPage, SwitchingItemsStoresTheQuantityUnderThePreviousItem) {
    const QString path = Driver.OpenWith();
    // Cloth is the first armour, at 0x61, and holds 10. Plate is the fourth and holds 13.
    EXPECT_EQ(Driver.Text(Id::ArmourQuantity), "10");
    Driver.Type(Id::ArmourQuantity, "7");
    Driver.Pick(Id::ArmourList, "Plate");
    EXPECT_EQ(Driver.Text(Id::ArmourQuantity), "13");
    Driver.Pick(Id::ArmourList, "Cloth");
    EXPECT_EQ(Driver.Text(Id::ArmourQuantity), "7");
    EXPECT_EQ(Driver.SaveAndRead(path)[0x61], 0x07);

    // The list keeps its item when another file is opened and shows that file's count.
    Driver.Pick(Id::WeaponList, "Phaser");
    QByteArray second = PlayerFile();
    // PlayerFile gives the Phaser, at 0x41 + 7, a count of 27. The 64 expected below can therefore
    // come only from the second file.
    second[0x48] = 0x64;
    Driver.OpenFile("PLAYER2", second);
    EXPECT_EQ(Driver.Text(Id::WeaponList), "Phaser");
    EXPECT_EQ(Driver.Text(Id::WeaponQuantity), "64");
}

TEST_F(UltimaIIPage, ToolsIsExchangedWhenLeft) {
    Driver.OpenWith();
    // The number at the start is taken and the text after it dropped, without a message: the
    // single message counted below belongs to 150.
    Driver.Type(Id::Tools, "12 tools");
    EXPECT_EQ(Driver.Text(Id::Tools), "12");
    Driver.Type(Id::Tools, "150");
    ASSERT_EQ(Driver.Dialogs.Messages.size(), 1);
    EXPECT_EQ(Driver.Dialogs.Messages[0].Text, "Please enter an integer between 0 and 99.");
}

TEST_F(UltimaIIPage, ALocationOffTheMapNeverReachesTheFile) {
    const QByteArray original = PlayerFile();
    const QString path = Driver.OpenFile("PLAYER", original);
    Driver.Type(Id::Longitude, "64");
    ASSERT_FALSE(Driver.Dialogs.Messages.isEmpty());
    EXPECT_EQ(Driver.Dialogs.Messages[0].Text, "Please enter an integer between 0 and 63.");
    // The bad value is still in its field, so Save must refuse as a whole. The file is then read
    // directly, because no save is expected to succeed.
    Driver.Click(PageControl::Save);
    EXPECT_TRUE(Driver.Status().startsWith("Error ! Can't save file"))
        << Driver.Status().toStdString();
    EXPECT_EQ(PageDriver<CUltimaII>::ReadFile(path), original);
}

TEST_F(UltimaIIPage, BytesThatAreNoPackedDecimalSurviveUntilTheirFieldChanges) {
    QByteArray bytes = PlayerFile();
    // Each half byte is weighed as a digit even above 9: 0x1A is 1 * 10 + 10 = 20, and 0F 0F is 15
    // * 100 + 15 = 1515. Writing 20 back would give 0x20, so an unchanged field must keep its
    // original bytes.
    bytes[0x15] = 0x1A;                                  // strength, read as 20
    bytes.replace(0x1B, 2, QByteArray::fromHex("0F0F")); // hit points, read as 1515
    bytes[0xA3] = 0x3F;                                  // boots, read as 45
    const QString path = Driver.OpenFile("PLAYER", bytes);
    EXPECT_EQ(Driver.Text(Id::Strength), "20");
    EXPECT_EQ(Driver.Text(Id::HitPoints), "1515");
    EXPECT_EQ(Driver.Text(Id::Boots), "45");
    EXPECT_EQ(Driver.SaveAndRead(path), bytes);

    // Only the two edited fields turn into proper packed decimal; the odd hit points and boots
    // still have to survive this second save.
    Driver.Type(Id::Strength, "21");
    Driver.Type(Id::Food, "100");
    bytes[0x15] = 0x21;
    bytes.replace(0x1D, 2, QByteArray::fromHex("0100"));
    EXPECT_EQ(Driver.SaveAndRead(path), bytes);
}

TEST_F(UltimaIIPage, AFreshPageShowsItsDefaults) {
    // No file is opened here, so these texts come from the page alone.
    const std::pair<int, const char*> shown[] = {
        {Id::Sex, "Female"},      {Id::Class, "Fighter"},    {Id::Race, "Human"},
        {Id::SpellList, "Light"}, {Id::ArmourList, "Cloth"}, {Id::WeaponList, "Dagger"},
        {Id::Coins, "0"},
    };
    for (const auto& [id, text] : shown)
        EXPECT_EQ(Driver.Text(id), text) << id;
}

TEST_F(UltimaIIPage, ControlsAreNamedForScreenReaders) {
    const std::pair<int, const char*> names[] = {
        {Id::Strength, "Strength"},
        {Id::BrassButtons, "Brass Butons"},
        {Id::SpellQuantity, "Spell quantity"},
        {Id::ArmourQuantity, "Armour quantity"},
        {Id::WeaponQuantity, "Weapon quantity"},
        {Id::Longitude, "Location X"},
        {Id::Latitude, "Location Y"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(Driver.Accessible(id)->text(QAccessible::Name), name) << id;

    // Lists are labelled through their relation, as screen readers ask for it.
    for (int id : {Id::Sex, Id::Class, Id::Race, Id::SpellList, Id::ArmourList, Id::WeaponList}) {
        const auto labels = Driver.Accessible(id)->relations(QAccessible::Label);
        // The assertion stops the test before labels[0] could be read from an empty list.
        ASSERT_EQ(labels.size(), 1) << id;
        EXPECT_FALSE(labels[0].first->text(QAccessible::Name).isEmpty()) << id;
    }

    EXPECT_EQ(Driver.Accessible(Id::SpellList)->text(QAccessible::Description),
              "First 3 are for Clerics and Wizards,\nnext 3 are for Clerics only\nand last 3 are "
              "for Wizards only.");
    EXPECT_EQ(Driver.Accessible(Id::Sex)->text(QAccessible::Description),
              "The sex of your character");
}

// The factory gives the shared tests a new page of this type.
INSTANTIATE_TEST_SUITE_P(UltimaII, RealSavedGames,
                         ::testing::Values(RealSavedGamesCase{[] { return new CUltimaII; }, "u2"}));
