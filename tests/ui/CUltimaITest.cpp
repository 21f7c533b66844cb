#include "games/u1/CUltimaI.h"
#include "tests/support/PageDriver.h"
#include "tests/support/RealSavedGames.h"
#include "tests/support/UltimaIFile.h"

#include <QClipboard>

namespace Id = UltimaIControl;
using UltimaIFile::LE16At;

namespace {

class UltimaIPage : public ::testing::Test {
protected:
    // Each test gets its own driver and page, so a test can leave fields changed without cleaning
    // up.
    PageDriver<CUltimaI> Driver{"PLAYER1.U1", UltimaIFile::Bytes()};
};

} // namespace

TEST_F(UltimaIPage, EditsAPlayerEndToEnd) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Name, "Dupre");
    Driver.Pick(Id::Sex, "Female");
    Driver.Pick(Id::Class, "Thief");
    Driver.Pick(Id::Race, "Bobbit");
    Driver.Type(Id::HitPoints, "9999");
    Driver.Type(Id::Strength, "99");
    Driver.Type(Id::Coins, "250");
    Driver.Type(Id::WhiteGems, "3");
    Driver.Type(Id::EnemyShips, "2");
    Driver.Type(Id::LocationY, "12");
    Driver.Type(Id::LocationX, "13");

    // Numbers here are 16-bit with the low byte first, so 9999 at 0x16 is stored as 0F 27. The
    // codes for race, class and sex sit at 0x10, 0x12 and 0x14.
    QByteArray expected = UltimaIFile::Bytes();
    expected.replace(0, 16, QByteArray("Dupre\0\0\0\0\0\0\0\0\0\0\0", 16));
    expected[0x10] = 3;
    expected[0x12] = 3;
    expected[0x14] = 1;
    UltimaIFile::PutLE16(expected, 0x16, 9999);
    UltimaIFile::PutLE16(expected, 0x18, 99);
    UltimaIFile::PutLE16(expected, 0x24, 250);
    UltimaIFile::PutLE16(expected, 0x52, 3);
    UltimaIFile::PutLE16(expected, 0xA6, 2);
    // Both copies of the position follow the edits.
    UltimaIFile::PutLE16(expected, 0x34, 12);
    UltimaIFile::PutLE16(expected, 0xB8, 12);
    UltimaIFile::PutLE16(expected, 0x36, 13);
    UltimaIFile::PutLE16(expected, 0xBA, 13);
    EXPECT_EQ(Driver.SaveAndRead(path), expected);
}

TEST_F(UltimaIPage, CodesOutsideTheListsAreShownAsUnknownAndKept) {
    const QString path = Driver.OpenWith([](QByteArray& bytes) {
        // Each of these codes lies outside its list. Class is then changed while race and sex are
        // left alone, so the save has to mix one new code with two kept ones.
        bytes[0x10] = 9;
        bytes[0x12] = 0x41;
        bytes[0x14] = 5;
    });
    EXPECT_EQ(Driver.Text(Id::Race), "Unknown (0x09)");
    EXPECT_EQ(Driver.Text(Id::Class), "Unknown (0x41)");
    EXPECT_EQ(Driver.Text(Id::Sex), "Unknown (0x05)");
    Driver.Pick(Id::Class, "Clerc");
    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(saved[0x10], 9);
    EXPECT_EQ(saved[0x12], 1);
    EXPECT_EQ(saved[0x14], 5);
}

TEST_F(UltimaIPage, AShortNameIsZeroPaddedAndALongOneCannotBeTyped) {
    const QString path = Driver.OpenWith();
    // The remaining 13 bytes must all be zero, so nothing of the longer old name can stay behind.
    Driver.Type(Id::Name, "Ann");
    EXPECT_EQ(Driver.SaveAndRead(path).left(16), QByteArray("Ann\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    // The field stops at 16 of these 21 letters. A name of that length fills its space in the file
    // and has no zero byte after it.
    Driver.Type(Id::Name, "Abcdefghijklmnopqrstu");
    EXPECT_EQ(Driver.Text(Id::Name), "Abcdefghijklmnop");
    EXPECT_EQ(Driver.SaveAndRead(path).left(16), QByteArray("Abcdefghijklmnop"));
}

// The edit shows exactly what the file will hold: characters the games cannot show are
// neither typed nor pasted, and a name's own bytes stay as they are until edited.
TEST_F(UltimaIPage, ANameTakesOnlyWhatTheGameCanShow) {
    // The letter 0xE9 can't be typed, but it is already in the file, so it is shown and saved back
    // together with the bytes after the zero.
    const QString path = Driver.OpenWith(
        [](QByteArray& bytes) { bytes.replace(0, 16, QByteArray("Jos\xE9\0leftover!!", 16)); });
    EXPECT_EQ(Driver.Text(Id::Name), QString::fromLatin1("Jos\xE9"));
    EXPECT_EQ(Driver.SaveAndRead(path).left(16), QByteArray("Jos\xE9\0leftover!!", 16));

    QLineEdit* name = Driver.Get<QLineEdit>(Id::Name);
    name->setFocus(Qt::TabFocusReason);
    // Focus gained by Tab selects the whole text. Moving to the end drops that selection, so the
    // "!" is added to the name instead of replacing it.
    name->end(false);
    QTest::keyClicks(name, "!");
    Driver.LeaveFocus(name);
    // The sixth byte was the "l" of the leftovers and is zero now: once the name is edited, the
    // rest of its space is cleared.
    EXPECT_EQ(Driver.SaveAndRead(path).left(6), QByteArray("Jos\xE9!\0", 6));

    // Typed as a keyboard layout would send them; QTest's key clicks know only ASCII.
    name->selectAll();
    // The first and last of these are refused and the middle one is accepted. Since the whole name
    // was selected, "mega " takes its place.
    for (const QString& typed :
         {QString(QChar(0x3A9)), QString("mega "), QString::fromUtf8("\U0001F600")})
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, typed, Qt::NoModifier);
    EXPECT_EQ(Driver.Text(Id::Name), "mega ");
    name->selectAll();
    // The text on the clipboard has no space at its end. The field still showing "mega " with its
    // space proves that the paste was refused whole, not stripped down to the letters that are
    // allowed.
    QApplication::clipboard()->setText(QString::fromUtf8("\u03A9mega"));
    name->paste();
    EXPECT_EQ(Driver.Text(Id::Name), "mega ") << "a paste the game cannot show is refused";
    QApplication::clipboard()->setText("Mariah");
    name->selectAll();
    name->paste();
    Driver.LeaveFocus(name);
    EXPECT_EQ(Driver.SaveAndRead(path).left(7), QByteArray("Mariah\0", 7));
}

// A screen reader or an on-screen keyboard puts text in through the accessibility interface,
// past the edit's own check: the same rule as for typing refuses it when it is committed, a
// letter Latin-1 could store (but the game's font cannot show) as much as one it could not.
TEST_F(UltimaIPage, ANameTheGameCannotShowIsRefusedAtSaveHoweverItCame) {
    const QString path = Driver.OpenWith();
    // The refused saves below are compared with the file as it is on disk now.
    const QByteArray original = PageDriver<CUltimaI>::ReadFile(path);
    QLineEdit* name = Driver.Get<QLineEdit>(Id::Name);
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(name)->editableTextInterface();
    // Without the editable interface the loop would call through a null pointer, so the test stops
    // here.
    ASSERT_NE(editable, nullptr);
    for (const auto& [given, refused] :
         {std::pair{"\u03A9mega", "\u03A9"}, {"Zo\u00EB", "\u00EB"}}) {
        // Messages of the round before are dropped, so the last one found below belongs to this
        // name.
        Driver.Dialogs.Messages.clear();
        editable->replaceText(0, int(name->text().size()), QString::fromUtf8(given));
        // The text really has to be in the field first. Otherwise a refusal at Save would prove
        // nothing about text that came in this way.
        ASSERT_EQ(Driver.Text(Id::Name), QString::fromUtf8(given));

        Driver.Click(PageControl::Save);

        const QString refusal = QStringLiteral("Please enter a name the game can store: %1 is not "
                                               "one of its letters.")
                                    .arg(QString::fromUtf8(refused));
        ASSERT_FALSE(Driver.Dialogs.Messages.isEmpty()) << given;
        EXPECT_EQ(Driver.Dialogs.Messages.last().Text, refusal);
        // The status line carries the same sentence as the message, with the field's name in front
        // of it.
        EXPECT_EQ(Driver.Status(), "Error ! Can't save file (Name: " + refusal + ")");
        EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(path), original);
    }

    // A refusal must not lock the page: a name with plain letters is saved afterwards.
    Driver.Type(Id::Name, "Omega");
    EXPECT_EQ(Driver.SaveAndRead(path).left(6), QByteArray("Omega\0", 6));
}

TEST_F(UltimaIPage, SwitchingItemsStoresTheQuantityUnderThePreviousItem) {
    const QString path = Driver.OpenWith();
    // Leather Armor is the entry picked at the start, so the 3 belongs to it and must come back
    // when it is picked again.
    Driver.Type(Id::ArmourQuantity, "3");
    Driver.Pick(Id::ArmourList, "Chain Mail");
    EXPECT_EQ(Driver.Text(Id::ArmourQuantity), "11");
    Driver.Pick(Id::ArmourList, "Leather Armor");
    EXPECT_EQ(Driver.Text(Id::ArmourQuantity), "3");

    Driver.Pick(Id::WeaponList, "Blaster");
    EXPECT_EQ(Driver.Text(Id::WeaponQuantity), "34");
    // This count is saved while the Blaster is still picked, so Save itself has to store the
    // quantity on show, not just a change of entry.
    Driver.Type(Id::WeaponQuantity, "7");
    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(LE16At(saved, 0x56), 3);
    // The Blaster is entry 14 counted from zero, and each count takes two bytes: 0x62 + 28 = 0x7E.
    EXPECT_EQ(LE16At(saved, 0x62 + 2 * 14), 7);
}

TEST_F(UltimaIPage, SpellsAreListedAlphabeticallyWithCountsInFileOrder) {
    Driver.OpenWith();
    EXPECT_EQ(Driver.Entries(Id::SpellList),
              QStringList({"Blink", "Create", "Destroy", "Kill", "Ladder Down", "Ladder Up",
                           "Magic Missile", "Open", "Steal", "Unlock"}));
    EXPECT_EQ(Driver.Text(Id::SpellList), "Blink");
    EXPECT_EQ(Driver.Text(Id::SpellQuantity), "46"); // Blink is the seventh count in the file
    // Open holds the first count, 40, and Blink the seventh, 46. A page that used the position in
    // the sorted list as the position in the file would show the wrong one for both.
    Driver.Pick(Id::SpellList, "Open");
    EXPECT_EQ(Driver.Text(Id::SpellQuantity), "40");
}

TEST_F(UltimaIPage, GoToChangesNoCoordinate) {
    const QString path = Driver.OpenWith();
    EXPECT_EQ(Driver.Text(PageControl::GoTo), "Not Specified");
    // This entry is a heading in the list, so picking it must leave the opened position, 41 and
    // 42, in place.
    Driver.Pick(PageControl::GoTo, "---- DUNGEONS ----");
    EXPECT_EQ(Driver.Text(Id::LocationY), "41");
    EXPECT_EQ(Driver.Text(Id::LocationX), "42");
    EXPECT_EQ(Driver.SaveAndRead(path), UltimaIFile::Bytes());
}

TEST_F(UltimaIPage, OnlyEnemyShipsCanBeTypedAmongTheTransports) {
    for (int id : {Id::Horses, Id::Carts, Id::Rafts, Id::Frigates, Id::Aircars, Id::Shuttles,
                   Id::TimeMachines})
        EXPECT_TRUE(Driver.Get<QLineEdit>(id)->isReadOnly()) << id;
    EXPECT_FALSE(Driver.Get<QLineEdit>(Id::EnemyShips)->isReadOnly());
}

// Of the transports the player cannot type, leaving the horses or the rafts checks the page's
// fields as leaving a typed field does; leaving the others does not.
TEST_F(UltimaIPage, LeavingTheHorsesOrTheRaftsChecksTheFields) {
    // The number beside each transport is how many messages leaving it should raise.
    const std::pair<int, qsizetype> messages[] = {
        {Id::Horses, 1}, {Id::Rafts, 1}, {Id::Carts, 0}, {Id::TimeMachines, 0}};
    Driver.OpenWith();
    QLineEdit* ships = Driver.Get<QLineEdit>(Id::EnemyShips);
    const QString shipsInFile = ships->text();
    for (const auto& [id, count] : messages) {
        QLineEdit* transport = Driver.Get<QLineEdit>(id);
        // Focus goes to the transport before the bad value is set, so the only step left to
        // trigger a check is leaving the transport.
        transport->setFocus(Qt::TabFocusReason);
        // Setting the text from code puts 150 into the field without leaving it, so the value
        // waits unchecked.
        ships->setText("150");
        Driver.Dialogs.Messages.clear();
        Driver.LeaveFocus(transport);
        EXPECT_EQ(Driver.Dialogs.Messages.size(), count) << id;
        // The good value goes back in, so the next round starts from a page without errors.
        ships->setText(shipsInFile);
    }
}

// A screen reader or an on-screen keyboard puts text into an edit through the accessibility
// interface, a read-only one too: a transport the player only reads takes nothing from it, Save
// writes the file's value, and the edit shows that value again.
TEST_F(UltimaIPage, ATransportThePlayerOnlyReadsTakesNothingThroughTheAccessibilityInterface) {
    const QString path = Driver.OpenWith();
    const QByteArray original = PageDriver<CUltimaI>::ReadFile(path);
    // Three ways in, since each is a separate call of the interface: setting the value, replacing
    // the text and inserting into it.
    const std::pair<const char*, std::function<void(QAccessibleInterface*)>> ways[] = {
        {"value", [](QAccessibleInterface* edit) { edit->setText(QAccessible::Value, "77"); }},
        {"replaced",
         [](QAccessibleInterface* edit) {
             edit->editableTextInterface()->replaceText(0, edit->textInterface()->characterCount(),
                                                        "5000");
         }},
        {"inserted",
         [](QAccessibleInterface* edit) { edit->editableTextInterface()->insertText(0, "9"); }},
    };
    for (int id : {Id::Horses, Id::Rafts, Id::TimeMachines}) {
        const QString shown = Driver.Text(id);
        for (const auto& [way, put] : ways) {
            put(Driver.Accessible(id));
            // The text must have changed on screen first; if the attempt did nothing, the two
            // checks below would pass without testing anything.
            ASSERT_NE(Driver.Text(id), shown) << id << " " << way;
            EXPECT_EQ(Driver.SaveAndRead(path), original) << id << " " << way;
            // Showing the file's value again also gives the next way a clean start.
            EXPECT_EQ(Driver.Text(id), shown) << id << " " << way;
        }
    }
}

TEST_F(UltimaIPage, ControlsAreNamedForScreenReaders) {
    const std::pair<int, const char*> names[] = {
        {Id::Strength, "Strength"},
        {Id::LocationX, "Location X"},
        {Id::ArmourQuantity, "Armour quantity"},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(Driver.Accessible(id)->text(QAccessible::Name), name) << id;

    // A list is labelled through its relation, as screen readers ask for it.
    const auto labels = Driver.Accessible(Id::Sex)->relations(QAccessible::Label);
    // Exactly one label is expected, and the check keeps labels[0] from reading an empty list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Sex");

    EXPECT_EQ(
        Driver.Accessible(Id::HitPoints)->text(QAccessible::Description),
        "The amount of damage your character can absorb before death.\nMaximum HP value is 9999.");
}

// The factory gives the shared tests a new page of this type.
INSTANTIATE_TEST_SUITE_P(UltimaI, RealSavedGames,
                         ::testing::Values(RealSavedGamesCase{[] { return new CUltimaI; }, "u1"}));
