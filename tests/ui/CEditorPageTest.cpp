#include "games/u1/CUltimaI.h"
#include "pages/StringTable.h"
#include "platform/SettingsStore.h"
#include "tests/support/HeldFile.h"
#include "tests/support/PageDriver.h"
#include "tests/support/PrintText.h"
#include "tests/support/UltimaIFile.h"
#include "tests/support/WriteTime.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

namespace Id = UltimaIControl;
using UltimaIFile::LE16At;

namespace {

class EditorPage : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so edits, queued answers and recorded dialogs
    // do not carry over from one test to the next.
    PageDriver<CUltimaI> Driver{"PLAYER1.U1", UltimaIFile::Bytes()};
};

} // namespace

TEST_F(EditorPage, OpenShowsTheFileAndStartsFromTheRememberedPath) {
    // Has to be stored before the open, because the file dialog's starting path is taken from it.
    WriteSetting("Ultima I Saved Game Path", "/games/ultima1/PLAYER2.U1");
    const QString path = Driver.OpenWith();

    // Asserted rather than expected, since the next lines index the list and an empty one would be
    // read out of bounds.
    ASSERT_EQ(Driver.Dialogs.OpenCalls.size(), 1);
    EXPECT_EQ(Driver.Dialogs.OpenCalls[0].Filter, "Ultima I Saved Game | player*.u1||");
    EXPECT_EQ(Driver.Dialogs.OpenCalls[0].InitialPath, "/games/ultima1/PLAYER2.U1");
    EXPECT_EQ(Driver.Status(), path + " successfully loaded!");
    EXPECT_EQ(Driver.Text(Id::Name), "Shamino");
    EXPECT_EQ(Driver.Text(Id::HitPoints), "1500");
    EXPECT_EQ(Driver.Text(Id::Food), "987");
    EXPECT_EQ(Driver.page().GetSavedGamePath(), path);
    EXPECT_TRUE(Driver.page().IsLoaded());
}

TEST_F(EditorPage, OpenAndSaveAtOnceGivesBackTheSameBytes) {
    const QString path = Driver.OpenWith();
    EXPECT_EQ(Driver.SaveAndRead(path), UltimaIFile::Bytes());
    QString remembered;
    // The path is remembered by the save, not by the open: AFailedSaveSaysSoAndRemembersNothing
    // opens a file as well and finds no setting.
    ASSERT_TRUE(ReadSetting("Ultima I Saved Game Path", remembered));
    EXPECT_EQ(remembered, path);
}

TEST_F(EditorPage, CancelledOpenKeepsTheFileAndTheEdits) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "77");
    Driver.Click(PageControl::Open); // no answer queued: cancelled
    EXPECT_EQ(Driver.Status(), "File not loaded");
    EXPECT_EQ(Driver.Text(Id::Strength), "77");
    Driver.Click(PageControl::Save);
    // Strength is a little-endian 16-bit number at 0x18, so 77 is stored as 4D 00. Finding it in
    // this file shows that the page still had its path after the cancelled open.
    EXPECT_EQ(LE16At(PageDriver<CUltimaI>::ReadFile(path), 0x18), 77);
}

TEST_F(EditorPage, OpenRefusesAFileOfTheWrongSizeAndChangesNothing) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "77");
    // The fill is not zero, so a field wrongly taken from this file would show: strength would
    // read 0x1111, which is 4369, instead of 77.
    const QString partyFile = Driver.WriteFile("PARTY.SAV", QByteArray(502, '\x11'));
    // Discard gets past the question about the edit, yet the 77 must survive: the size is checked
    // before anything on the page is replaced.
    Driver.Dialogs.AskAnswers.enqueue("&Discard");
    Driver.Open(partyFile);

    EXPECT_EQ(Driver.Status(),
              "File not loaded: PARTY.SAV has 502 bytes, an Ultima I saved game has 820");
    EXPECT_EQ(Driver.page().GetSavedGamePath(), path);
    EXPECT_EQ(Driver.Text(Id::Name), "Shamino");
    EXPECT_EQ(Driver.Text(Id::Strength), "77");
    EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(partyFile), QByteArray(502, '\x11'));
}

TEST_F(EditorPage, SaveOnAFreshPageAsksForANameAndWritesTheDefaults) {
    const QString path = Driver.PathOf("NEW.U1");
    // A page without a path asks for one when it saves, and this is the answer it gets.
    Driver.Dialogs.SaveAnswers.enqueue(path);
    Driver.Click(PageControl::Save);

    ASSERT_EQ(Driver.Dialogs.SaveCalls.size(), 1);
    EXPECT_EQ(Driver.Dialogs.SaveCalls[0].DefaultSuffix, "u1");
    EXPECT_EQ(Driver.Status(), path + " successfully saved...");
    // An empty name and zero numbers are stored as zero bytes, which leaves one byte of the 820 to
    // set.
    QByteArray expected(820, '\0');
    expected[0x14] = 1; // the sex list starts on "Female"
    EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(path), expected);
    EXPECT_EQ(Driver.page().GetSavedGamePath(), path);
}

TEST_F(EditorPage, CancelledSaveAsWritesNothing) {
    Driver.Click(PageControl::Save);
    EXPECT_EQ(Driver.Status(), "Error ! Can't save file");
    EXPECT_TRUE(Driver.page().GetSavedGamePath().isEmpty());
    QString remembered;
    // ReadSetting returns false when nothing is stored under the name, so this also needs the test
    // to start without a remembered path.
    EXPECT_FALSE(ReadSetting("Ultima I Saved Game Path", remembered));
}

TEST_F(EditorPage, AFailedSaveSaysSoAndRemembersNothing) {
    QDir(Driver.Folder.path()).mkdir("gone");
    Driver.OpenFile("gone/PLAYER1.U1", UltimaIFile::Bytes());
    // The file was opened while its folder existed; with the folder gone the path is still set but
    // the write has nowhere to go.
    ASSERT_TRUE(QDir(Driver.PathOf("gone")).removeRecursively());

    Driver.Click(PageControl::Save);
    // The start of the message is compared and the reason after it left open, as it comes from the
    // failed write.
    EXPECT_TRUE(Driver.Status().startsWith("Error ! Can't save file (PLAYER1.U1: "))
        << Driver.Status().toStdString();
    QString remembered;
    EXPECT_FALSE(ReadSetting("Ultima I Saved Game Path", remembered));
}

TEST_F(EditorPage, ARejectedValueNeverReachesTheFile) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "150");
    ASSERT_EQ(Driver.Dialogs.Messages.size(), 1);
    EXPECT_EQ(Driver.Dialogs.Messages[0].Text, "Please enter an integer between 0 and 99.");
    // The rejected field gets the focus back, so the player is where the correction has to be
    // made.
    EXPECT_EQ(QApplication::focusWidget(), Driver.page().Control(Id::Strength));

    // Save checks the value again instead of relying on the earlier message, names the field in
    // the status line and leaves the file alone.
    Driver.Click(PageControl::Save);
    EXPECT_EQ(Driver.Status(),
              "Error ! Can't save file (Strength: Please enter an integer between 0 and 99.)");
    EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(path), UltimaIFile::Bytes());
}

TEST_F(EditorPage, AnUnrangedFieldTakesWhatItsEncodingHolds) {
    const QString path = Driver.OpenWith();
    // The field has no range of its own, so the limit is that of its two bytes: 70000 does not fit
    // in 16 bits, while 65535 is stored as FF FF.
    Driver.Type(Id::RedGems, "70000");
    ASSERT_EQ(Driver.Dialogs.Messages.size(), 1);
    EXPECT_EQ(Driver.Dialogs.Messages[0].Text, "Please enter an integer between 0 and 65535.");
    Driver.Type(Id::RedGems, "65535");
    Driver.Click(PageControl::Save);
    EXPECT_EQ(LE16At(PageDriver<CUltimaI>::ReadFile(path), 0x4C), 65535);
}

TEST_F(EditorPage, APickIsUndoneWhileAValueIsRejected) {
    Driver.OpenWith();
    Driver.Type(Id::Strength, "abc");
    Driver.Pick(Id::ArmourList, "Chain Mail");
    EXPECT_EQ(Driver.Text(Id::ArmourList), "Leather Armor");
    // One message came from typing the value, the second from the attempt to pick while it was
    // still rejected.
    EXPECT_EQ(Driver.Dialogs.Messages.size(), 2);
    EXPECT_EQ(Driver.Dialogs.Messages[1].Text, "Please enter a positive integer.");

    Driver.Type(Id::Strength, "12");
    Driver.Pick(Id::ArmourList, "Chain Mail");
    EXPECT_EQ(Driver.Text(Id::ArmourList), "Chain Mail");
    // The quantity field follows the list: it shows the count for the armour just picked, which is
    // 11 for chain mail in the test file.
    EXPECT_EQ(Driver.Text(Id::ArmourQuantity), "11");
}

TEST_F(EditorPage, AClickThatLeavesARejectedFieldDoesNotOpenTheList) {
    Driver.Type(Id::Strength, "abc");
    auto* sex = Driver.Get<QComboBox>(Id::Sex);
    // The click takes the focus from the rejected field, which complains and takes it back. The
    // same click must not also open the list, or the popup would cover a field that still needs
    // correcting.
    QTest::mouseClick(sex, Qt::LeftButton);
    EXPECT_EQ(Driver.Dialogs.Messages.size(), 2);
    EXPECT_FALSE(sex->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Driver.page().Control(Id::Strength));

    QApplication::processEvents(); // the next click counts again
    Driver.Type(Id::Strength, "12");
    QTest::mouseClick(sex, Qt::LeftButton);
    EXPECT_TRUE(sex->view()->isVisible());
    // Closes the popup so that it is not still open when the page is torn down.
    sex->hidePopup();
}

// Reload asks before it drops the edits, and says how many are left.
TEST_F(EditorPage, ReloadDropsTheEditsAndRefusesAFileItCannotTake) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "77");
    // The edit makes Reload ask first, and cancelling leaves the 77 in its field.
    Driver.Click(PageControl::Reload); // no answer: Cancel
    ASSERT_EQ(Driver.Dialogs.Questions.size(), 1);
    EXPECT_EQ(Driver.Dialogs.Questions[0].Text,
              "Save changes to PLAYER1.U1 (Ultima I) before reading it again?");
    EXPECT_EQ(Driver.Dialogs.Questions[0].Buttons, QStringList({"&Save", "&Discard", "Cancel"}));
    EXPECT_EQ(Driver.Text(Id::Strength), "77");
    Driver.Dialogs.AskAnswers.enqueue("&Discard");
    Driver.Click(PageControl::Reload);
    EXPECT_EQ(Driver.Text(Id::Strength), "31");
    EXPECT_EQ(Driver.Status(), "No changes to save");

    Driver.Type(Id::Strength, "78");
    // The file on disk is now too short. Discard agrees to lose the 78, but the reload is refused
    // on size before the page changes, so the edit and the name both stay.
    Driver.WriteFile("PLAYER1.U1", QByteArray(10, '\0'));
    Driver.Dialogs.AskAnswers.enqueue("&Discard");
    Driver.Click(PageControl::Reload);
    EXPECT_EQ(Driver.Status(),
              "File not loaded: PLAYER1.U1 has 10 bytes, an Ultima I saved game has 820");
    EXPECT_EQ(Driver.Text(Id::Strength), "78");
    EXPECT_EQ(Driver.Text(Id::Name), "Shamino");
}

TEST_F(EditorPage, ReloadOnAFreshPageDoesNothing) {
    // With no path there is nothing to read again, so neither a dialog nor an error may replace
    // the banner.
    Driver.Click(PageControl::Reload);
    EXPECT_EQ(Driver.Status(), StringTable::Banner);
}

TEST_F(EditorPage, AFileRewrittenOutsideIsPickedUpWhenItsWriteTimeChanges) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "50");
    Driver.Click(PageControl::Save);
    EXPECT_EQ(Driver.Text(Id::Strength), "50") << "our own save is no outside change";

    QByteArray changed = UltimaIFile::Bytes();
    UltimaIFile::PutLE16(changed, 0x18, 60);
    // Taken after the page's own save, so it is the write time the page already knows.
    const QDateTime savedAt = QFileInfo(path).lastModified();
    Driver.WriteFile("PLAYER1.U1", changed);
    // Puts the old time back on the new contents. The page compares times and not bytes, so the 60
    // goes unnoticed until the time moves.
    SetWriteTime(path, savedAt);
    Driver.Enter(Id::Agility);
    EXPECT_EQ(Driver.Text(Id::Strength), "50") << "same write time: not read again";

    // Five seconds is a clear difference even where write times are kept in whole seconds.
    SetWriteTime(path, savedAt.addSecs(5));
    // A different field from the last one, because a field that already has the focus gets no new
    // focus event and would start no check. The edit was saved, so the 60 is taken without a
    // question.
    Driver.Enter(Id::Stamina);
    EXPECT_EQ(Driver.Text(Id::Strength), "60");
}

TEST_F(EditorPage, AnOutsideChangeThatCannotBeReadLeavesThePageAsItWas) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "50");
    const qint64 openedAt = QFileInfo(path).lastModified().toSecsSinceEpoch();
    // Ten bytes cannot be a saved game, so the page keeps both the edit and the values read
    // before, and no message box interrupts the player.
    Driver.WriteFile("PLAYER1.U1", QByteArray(10, '\0'));
    SetWriteTime(path, openedAt + 5);
    Driver.Enter(Id::Agility);
    EXPECT_EQ(Driver.Text(Id::Strength), "50");
    EXPECT_EQ(Driver.Text(Id::Name), "Shamino");
    EXPECT_TRUE(Driver.Dialogs.Messages.isEmpty());
}

TEST_F(EditorPage, OpenGoesOnToItsDialogPastARejectedValue) {
    Driver.Type(Id::Strength, "abc");
    ASSERT_EQ(Driver.Dialogs.Messages.size(), 1);
    Driver.Dialogs.AskAnswers.enqueue("&Discard");
    const QString path = Driver.OpenWith();
    ASSERT_EQ(Driver.Dialogs.Questions.size(), 1);
    // The question already names PLAYER1.U1, so the file is chosen first and the edits are asked
    // about afterwards. The page has no path yet, hence "a new saved game".
    EXPECT_EQ(Driver.Dialogs.Questions[0].Text,
              "Save changes to a new saved game (Ultima I) before opening PLAYER1.U1?");
    EXPECT_EQ(Driver.Dialogs.OpenCalls.size(), 1);
    EXPECT_EQ(Driver.Status(), path + " successfully loaded!");
    EXPECT_EQ(Driver.Text(Id::Strength), "31");
}

TEST_F(EditorPage, AVanishedFileIsReportedOnceAndChangesNothing) {
    const QString path = Driver.OpenWith();
    ASSERT_TRUE(QFile::remove(path));
    // Typing brings the page into the field, where it looks for its file. The loss is told in the
    // status line, not in a message box, and the edit is kept.
    Driver.Type(Id::Strength, "50");
    EXPECT_EQ(Driver.Status(), path + " no longer exists");
    EXPECT_TRUE(Driver.Dialogs.Messages.isEmpty());
    EXPECT_EQ(Driver.Text(Id::Strength), "50");
}

TEST_F(EditorPage, CancelledOpenPastARejectedValueKeepsEveryEdit) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Name, "Iolo");
    Driver.Type(Id::Strength, "77");
    // Wisdom does not accept 300, so from here on the page holds two good edits and one refused
    // value.
    Driver.Type(Id::Wisdom, "300");
    Driver.Click(PageControl::Open); // no answer queued: cancelled
    EXPECT_EQ(Driver.Status(), "File not loaded");
    Driver.Click(PageControl::SetExe); // cancelled too
    EXPECT_EQ(Driver.Status(), "Error ! No Path selected...");
    EXPECT_EQ(Driver.Text(Id::Name), "Iolo");
    EXPECT_EQ(Driver.Text(Id::Strength), "77");
    EXPECT_EQ(Driver.Text(Id::Wisdom), "300");

    // A save is all or nothing: the refused wisdom also keeps the valid name and strength out of
    // the file.
    Driver.Click(PageControl::Save);
    EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(path), UltimaIFile::Bytes()) << "300 is refused";
    Driver.Type(Id::Wisdom, "30");
    Driver.Click(PageControl::Save);
    const QByteArray saved = PageDriver<CUltimaI>::ReadFile(path);
    // The length 5 takes in the terminating zero. It matters because "Iolo" is shorter than the
    // "Shamino" it replaces, whose tail would otherwise follow it.
    EXPECT_EQ(saved.left(5), QByteArray("Iolo\0", 5));
    EXPECT_EQ(LE16At(saved, 0x18), 77);
    EXPECT_EQ(LE16At(saved, 0x20), 30);
}

TEST_F(EditorPage, AnOutsideChangeToAnotherSizeIsReportedOnce) {
    const QString path = Driver.OpenWith();
    const qint64 openedAt = QFileInfo(path).lastModified().toSecsSinceEpoch();
    Driver.WriteFile("PLAYER1.U1", QByteArray(900, '\0'));
    SetWriteTime(path, openedAt + 5);
    Driver.Enter(Id::Agility);
    EXPECT_EQ(Driver.Status(),
              path + " changed on disk and is no longer an Ultima I saved game (it has 900 bytes)");
    // A marker text: a second report would have the same wording as the first, so only overwriting
    // the label shows whether it was written again.
    Driver.Get<QLabel>(PageControl::Status)->setText("seen");
    Driver.Enter(Id::Stamina);
    EXPECT_EQ(Driver.Status(), "seen");
}

// Values another tool wrote, outside what the page lets a player type, do not stop a save;
// once the player changes such a field, its range applies.
TEST_F(EditorPage, AFilesOwnValuesOutsideTheRangesSaveBackUnchanged) {
    QByteArray bytes = UltimaIFile::Bytes();
    UltimaIFile::PutLE16(bytes, 0x18, 150); // strength, typed only up to 99
    const QString path = Driver.OpenFile("PLAYER1.U1", bytes);
    EXPECT_EQ(Driver.Text(Id::Strength), "150");
    // Typing the file's own 150 is accepted although it is over 99, because it changes nothing.
    Driver.Type(Id::Strength, "150");
    Driver.Click(PageControl::Save);
    EXPECT_TRUE(Driver.Dialogs.Messages.isEmpty());
    EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(path), bytes);

    // 120 differs from the file's value, so now the range from 0 to 99 applies and a message
    // comes.
    Driver.Type(Id::Strength, "120");
    EXPECT_EQ(Driver.Dialogs.Messages.size(), 1);
    Driver.Type(Id::Strength, "150");
    EXPECT_EQ(Driver.Dialogs.Messages.size(), 1) << "the file's value is taken back";
}

TEST_F(EditorPage, AFileOfRandomBytesOpensAndSavesBackUnchanged) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(820);
    QByteArray bytes(820, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    // Random bytes can hold list codes and numbers that the page would not let a player enter;
    // each has to survive the round trip as it was.
    const QString path = Driver.OpenFile("PLAYER1.U1", bytes);
    EXPECT_EQ(Driver.SaveAndRead(path), bytes);
}

TEST_F(EditorPage, AListHoldsOnlyTheUnknownCodeOfTheFileNowOpen) {
    // Two files with different unknown codes are opened in turn. The entry added for 5 has to be
    // gone once the file with 7 is open.
    for (const char sex : {5, 7}) {
        QByteArray bytes = UltimaIFile::Bytes();
        bytes[0x14] = sex;
        // The cast to int puts the digit into the name; a plain char would be inserted as the
        // character with that code.
        Driver.OpenFile(QStringLiteral("PLAYER%1.U1").arg(int(sex)), bytes);
    }
    EXPECT_EQ(Driver.Entries(Id::Sex), QStringList({"Female", "Male", "Unknown (0x07)"}));
    EXPECT_EQ(Driver.Text(Id::Sex), "Unknown (0x07)");

    Driver.Pick(Id::Sex, "Male");
    // Going to "Male" and back shows that the added entry can be picked again. It stands third in
    // the list, but the save has to write its code 7, not its position.
    Driver.Pick(Id::Sex, "Unknown (0x07)");
    Driver.Click(PageControl::Save);
    EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(Driver.PathOf("PLAYER7.U1"))[0x14], 7);
}

// A blind player hears what the status line says; scripts/check-accessibility.sh hears it
// change over the real bus, which the offscreen platform does not have.
TEST_F(EditorPage, TheStatusLineIsReadByScreenReadersAsItsText) {
    const QString path = Driver.OpenWith();
    QAccessibleInterface* status = Driver.Accessible(PageControl::Status);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name), path + " successfully loaded!");
}

// Root could replace it; the player's read-only mark is kept all the same.
TEST_F(EditorPage, AReadOnlySavedGameIsNotReplaced) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "50");
    // Leaves read permission for everyone and write permission for nobody, the owner included.
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Driver.Click(PageControl::Save);
    EXPECT_EQ(Driver.Status(), "Error ! Can't save file (PLAYER1.U1: is read-only)");
    // A save that put a new file in place could lose the mark even while reporting an error, so
    // the permissions are checked as well as the bytes.
    EXPECT_FALSE(QFileInfo(path).permissions().testFlag(QFile::WriteOwner));
    EXPECT_EQ(PageDriver<CUltimaI>::ReadFile(path), UltimaIFile::Bytes());
}

// Unsaved means different from the file as opened or last saved, not merely touched: a value
// typed back to what the file holds is no change; one typed and not yet committed is, and so
// is a refused one.
TEST_F(EditorPage, UnsavedMeansDifferentFromTheFile) {
    EXPECT_FALSE(Driver.page().HasUnsavedChanges()) << "a fresh page";
    Driver.Type(Id::Strength, "5");
    EXPECT_TRUE(Driver.page().HasUnsavedChanges()) << "a fresh page with a value typed";

    Driver.Dialogs.AskAnswers.enqueue("&Discard");
    const QString path = Driver.OpenWith();
    EXPECT_FALSE(Driver.page().HasUnsavedChanges());
    EXPECT_EQ(Driver.page().UnsavedName(), "PLAYER1.U1 (Ultima I)");
    Driver.Type(Id::Strength, "31"); // what the file holds
    EXPECT_FALSE(Driver.page().HasUnsavedChanges());
    // Works on the line edit directly, leaving the focus in it, so the text is typed but not yet
    // committed.
    QLineEdit* strength = Driver.Get<QLineEdit>(Id::Strength);
    strength->setFocus();
    // With the old text selected, the keys replace it; otherwise they would be added to the 31.
    strength->selectAll();
    QTest::keyClicks(strength, "77"); // still in the field
    EXPECT_TRUE(Driver.page().HasUnsavedChanges());
    Driver.Type(Id::Strength, "abc");
    EXPECT_TRUE(Driver.page().HasUnsavedChanges());
    Driver.Type(Id::Strength, "77");
    Driver.Click(PageControl::Save);
    EXPECT_FALSE(Driver.page().HasUnsavedChanges()) << "saved";
    // Saving moved the point of comparison: 31 was no change before the save, and now it is one.
    Driver.Type(Id::Strength, "31");
    EXPECT_TRUE(Driver.page().HasUnsavedChanges()) << "the file holds 77 now";
    Driver.Dialogs.AskAnswers.enqueue("&Discard");
    Driver.Click(PageControl::Reload);
    EXPECT_FALSE(Driver.page().HasUnsavedChanges());
}

// The game rewrote the file (its food) while the page holds changes of its own: when a field is
// entered, the window comes back, or Save is pressed, the player chooses between putting the
// changes on the game's new file, the file alone, or neither; never is the game's progress
// written over without a word.
TEST_F(EditorPage, AnOutsideChangeOverUnsavedEditsAsksBeforeReplacingThem) {
    // Must stay the same as the answer in the last row, since the checks below pick their branch
    // by comparing the two.
    const QString apply = "&Apply My Changes to the New File";
    struct Row {
        const char* Typed;  // into Strength before the change; nullptr: nothing
        const char* Answer; // to the question, if one comes
        bool Asked;
        const char* StrengthAfter;
        const char* FoodAfter;
    };
    // In the last three rows the player has 50 for strength and the game wrote 900 for food.
    // Cancel keeps the page as it was, 50 and 987; Reload takes the file, 31 and 900; applying
    // joins them, 50 and 900.
    const Row rows[] = {
        {nullptr, nullptr, false, "31", "900"},
        {"31", nullptr, false, "31", "900"}, // typed back to the file's own value: nothing to lose
        {"50", "Cancel", true, "50", "987"},
        {"50", "&Reload", true, "31", "900"},
        {"50", "&Apply My Changes to the New File", true, "50", "900"},
    };
    // The three ways of noticing the change must give the same result, so each row runs once for
    // each way.
    enum class Comeback { EnterField, ActivateWindow, Save };
    for (const Comeback comeback : {Comeback::EnterField, Comeback::ActivateWindow, Comeback::Save})
        for (const Row& row : rows) {
            // Adds the answer and the way to any failure message, as the line number is the same
            // for all the combinations.
            SCOPED_TRACE(QStringLiteral("%1, way %2")
                             .arg(row.Answer ? row.Answer : "no question")
                             .arg(int(comeback))
                             .toStdString());
            // The row before may have left changes: they go.
            if (Driver.page().HasUnsavedChanges())
                Driver.Dialogs.AskAnswers.enqueue("&Discard");
            // Each row counts on the open starting from the original bytes, with food at 987,
            // although the row before left 900 on disk.
            const QString path = Driver.OpenWith();
            // Drops the question that the open itself may have asked, so that the count below is
            // this row's own.
            Driver.Dialogs.Questions.clear();
            if (row.Typed)
                Driver.Type(Id::Strength, row.Typed);
            if (row.Answer)
                Driver.Dialogs.AskAnswers.enqueue(row.Answer);
            QByteArray changed = UltimaIFile::Bytes();
            UltimaIFile::PutLE16(changed, 0x28, 900); // food
            const qint64 openedAt = QFileInfo(path).lastModified().toSecsSinceEpoch();
            Driver.WriteFile("PLAYER1.U1", changed);
            SetWriteTime(path, openedAt + 5);
            if (comeback == Comeback::EnterField) {
                Driver.Enter(Id::Agility);
            } else if (comeback == Comeback::ActivateWindow) {
                // The event is sent straight to the page, so the test does not depend on a window
                // system activating the window.
                QEvent activated(QEvent::WindowActivate);
                QApplication::sendEvent(&Driver.page(), &activated);
            } else {
                Driver.Click(PageControl::Save);
            }
            // The look at the disk ends after the call that started it; the question and the new
            // values are there once it has settled.
            Driver.Settle();

            // Stops the whole test on a wrong count, because the checks below read Questions[0].
            ASSERT_EQ(Driver.Dialogs.Questions.size(), row.Asked ? 1 : 0);
            EXPECT_EQ(Driver.Text(Id::Strength), row.StrengthAfter);
            EXPECT_EQ(Driver.Text(Id::Food), row.FoodAfter);
            if (!row.Asked)
                continue;
            EXPECT_EQ(Driver.Dialogs.Questions[0].Text,
                      "PLAYER1.U1 was changed on disk, perhaps by the game, since it was read, "
                      "while your changes to it are not saved.\n\nApply your changes to the new "
                      "file, reload it and lose your changes, or cancel?");
            EXPECT_EQ(Driver.Dialogs.Questions[0].Buttons,
                      QStringList({apply, "&Reload", "Cancel"}))
                << "applying is the default";
            Driver.Enter(Id::Stamina);
            EXPECT_EQ(Driver.Dialogs.Questions.size(), 1) << "asked once for one change";
            // Read before any further save, so it shows what the answer alone did to the file.
            const QByteArray onDisk = Driver.ReadFile(path);
            if (QString(row.Answer) == "Cancel") {
                EXPECT_EQ(LE16At(onDisk, 0x28), 900) << "the game's progress is not written over";
                // Save asks again; cancelled, it writes nothing.
                Driver.Click(PageControl::Save);
                EXPECT_EQ(Driver.Dialogs.Questions.size(), 2);
                EXPECT_EQ(Driver.ReadFile(path), changed);
            } else if (QString(row.Answer) == apply) {
                // When Save raised the question, applying has already written the file. In the
                // other two ways the joined values are only on the page, and a save has to follow.
                const QByteArray saved =
                    comeback == Comeback::Save ? onDisk : Driver.SaveAndRead(path);
                EXPECT_EQ(LE16At(saved, 0x18), 50) << "the player's change";
                EXPECT_EQ(LE16At(saved, 0x28), 900) << "the game's progress";
            }
        }
}

// Where the player and the game changed one field, the question names it, and applying keeps
// the player's value.
TEST_F(EditorPage, TheQuestionNamesAFieldBothChanged) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "50");
    QByteArray changed = UltimaIFile::Bytes();
    // Strength started at 31; the player made it 50 and the other program 60, so both changed it.
    // Food is changed on disk alone and therefore is not named in the question.
    UltimaIFile::PutLE16(changed, 0x18, 60);
    UltimaIFile::PutLE16(changed, 0x28, 900);
    const qint64 openedAt = QFileInfo(path).lastModified().toSecsSinceEpoch();
    Driver.WriteFile("PLAYER1.U1", changed);
    SetWriteTime(path, openedAt + 5);
    Driver.Dialogs.AskAnswers.enqueue("&Apply My Changes to the New File");
    // The save is what notices the new write time here, so the answer had to be queued before it.
    const QByteArray saved = Driver.SaveAndRead(path);
    ASSERT_EQ(Driver.Dialogs.Questions.size(), 1);
    EXPECT_TRUE(Driver.Dialogs.Questions[0].Text.endsWith(
        "\n\nYou and the other program both changed Strength: applying keeps your values."))
        << Driver.Dialogs.Questions[0].Text.toStdString();
    EXPECT_EQ(LE16At(saved, 0x18), 50);
    EXPECT_EQ(LE16At(saved, 0x28), 900);
}

// A disk that stops answering holds neither the window nor the edits: the save waits off the
// window's thread, the player may stop waiting, and a save that ends later says so.
TEST_F(EditorPage, ASaveTheDiskDoesNotAnswerLeavesTheWindowAliveAndTheEditsUnsaved) {
    const QString path = Driver.OpenWith();
    Driver.Type(Id::Strength, "50");
    // Keeps the file from answering until Release, which stands in for a stalled disk.
    HeldFile held(path);
    // Has to exist before the click: it ends the wait that the save brings up and keeps the text
    // shown meanwhile in Said.
    const StopWaiting stop;
    Driver.Click(PageControl::Save);
    // The click came back while the file was still held, so the window's thread was not the one
    // waiting.
    EXPECT_TRUE(held.StillHeld()) << "the window waited for the disk";
    EXPECT_EQ(stop.Said, "Saving PLAYER1.U1...");
    EXPECT_EQ(Driver.Status(),
              "Error ! Can't save file (PLAYER1.U1 does not answer; your changes are kept, not "
              "saved)");
    // Giving up the wait is not a save: the edits still count as unsaved until the write is known
    // to have ended.
    EXPECT_TRUE(Driver.page().HasUnsavedChanges());
    EXPECT_EQ(Driver.ReadFile(path), UltimaIFile::Bytes());

    // The write was left waiting, not called off, so it now goes through and the page hears of it
    // later.
    held.Release();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Driver.Status() == path + " was saved after all"; }, 20000))
        << Driver.Status().toStdString();
    EXPECT_EQ(LE16At(Driver.ReadFile(path), 0x18), 50);
    // The late success counts as a normal save, so the 50 is no longer a change.
    EXPECT_FALSE(Driver.page().HasUnsavedChanges());
}

// Entering a field looks for an outside change without waiting for the disk's answer; the
// answer, when it comes, is taken as ever.
TEST_F(EditorPage, EnteringAFieldNeverWaitsOnTheDisk) {
    const QString path = Driver.OpenWith();
    QByteArray changed = UltimaIFile::Bytes();
    UltimaIFile::PutLE16(changed, 0x28, 900); // food
    const qint64 openedAt = QFileInfo(path).lastModified().toSecsSinceEpoch();
    Driver.WriteFile("PLAYER1.U1", changed);
    SetWriteTime(path, openedAt + 5);
    HeldFile held(path);
    // Agility comes twice with Stamina between, so each step is a real change of focus and asks
    // for a look at the disk while the first is still unanswered.
    for (const int id : {Id::Agility, Id::Stamina, Id::Agility})
        Driver.page().Control(id)->setFocus(Qt::TabFocusReason);
    // Runs the events that are already waiting without waiting for the check, which must still be
    // open at this point.
    QApplication::processEvents();
    EXPECT_TRUE(held.StillHeld()) << "the window waited for the disk";
    EXPECT_TRUE(Driver.page().IsCheckingDisk());
    // Until the disk answers, the page goes on showing the food it read when the file was opened.
    EXPECT_EQ(Driver.Text(Id::Food), "987");

    held.Release();
    // Now the pending check can finish. The page has no edits, so the 900 is taken without a
    // question.
    Driver.Settle();
    EXPECT_EQ(Driver.Text(Id::Food), "900");
}
