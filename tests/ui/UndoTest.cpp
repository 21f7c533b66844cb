// Undo, redo and the changes not saved, driven from the keyboard through the sheet's menus.
#include "app/CMainSheet.h"
#include "app/GameTable.h"
#include "games/u1/CUltimaI.h"
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "games/u5/CUltimaV.h"
#include "pages/CChangesDlg.h"
#include "pages/CEditorPage.h"
#include "pages/UndoHistory.h"
#include "tests/support/OpenSheet.h"
#include "tests/support/PrintText.h"
#include "tests/support/TestBytes.h"
#include "tests/support/UltimaIFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One page's controls for each kind of step; 0 or false where the page has none. Ultima I's
// "Go to" names places without positions.
struct UndoCase {
    const char* Game;
    int Tab;
    int CheckId;
    bool HasGoTo;
};

void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.Game;
}

constexpr int StrengthId = 1007; // the same id on every page
constexpr int ClassId = 1002;

class PageUndo : public ::testing::TestWithParam<UndoCase> {};

// What the page shows of each step's control, and the changes it holds, after each step.
struct Seen {
    QStringList Shown;
    QStringList Pending;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << qPrintable(seen.Shown.join(" | ") + " / " + seen.Pending.join(" | "));
}

// The review of changes, worked in while it is up, then closed as a player closes it.
void InChanges(const OpenSheet& sheet, const std::function<void(CChangesDlg&)>& work) {
    bool worked = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<CChangesDlg*>(modal)) {
            // Its mnemonics reach it once it is the active window.
            dialog->activateWindow();
            EXPECT_TRUE(
                QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            work(*dialog);
            worked = true;
        }
        if (modal)
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    sheet.Page().OnChanges();
    EXPECT_TRUE(worked) << "the review never came up";
}

} // namespace

// Each step a player makes, "max" among them, is taken back by Ctrl+Z and made again by Ctrl+Y or
// Ctrl+Shift+Z, the page showing what it showed before; undone to the end, Save writes the file as
// opened.
TEST_P(PageUndo, EveryStepIsUndoneAndRedoneByItsKeys) {
    const UndoCase c = GetParam();
    const GameTable::Game& game = GameTable::Games()[size_t(c.Tab)];
    OpenSheet sheet(c.Tab, TestBytes::Varied(game.FileSizes.front()));
    QList<int> ids{StrengthId, ClassId};
    if (c.CheckId)
        ids << c.CheckId;
    const auto seen = [&] {
        Seen now{{}, sheet.Page().PendingChanges()};
        for (int id : ids)
            now.Shown << sheet.Shown(id);
        return now;
    };
    std::vector<Seen> states{seen()};
    EXPECT_TRUE(states[0].Pending.isEmpty());
    sheet.Type(StrengthId, "20"); // below every game's limit, so max raises it
    states.push_back(seen());
    sheet.Pick(ClassId);
    states.push_back(seen());
    if (c.CheckId) {
        sheet.Check(c.CheckId);
        states.push_back(seen());
    }
    if (c.HasGoTo) {
        sheet.Pick(PageControl::GoTo);
        states.push_back(seen());
    }
    sheet.Menu("&Max This Character");
    states.push_back(seen());
    for (size_t i = 1; i < states.size(); ++i)
        EXPECT_NE(states[i].Pending, states[i - 1].Pending) << "step " << i << " changed nothing";
    EXPECT_EQ(sheet.Sheet.Tabs()->tabText(c.Tab), game.Title + " *");

    for (size_t i = states.size() - 1; i > 0; --i) {
        sheet.Keys(QKeySequence::Undo);
        EXPECT_EQ(seen(), states[i - 1]) << "undo of step " << i;
    }
    EXPECT_FALSE(sheet.Page().CanUndo());
    EXPECT_EQ(sheet.Sheet.Tabs()->tabText(c.Tab), game.Title);
    for (size_t i = 1; i < states.size(); ++i) {
        sheet.Keys(i % 2 ? QKeySequence(Qt::CTRL | Qt::Key_Y)
                         : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        EXPECT_EQ(seen(), states[i]) << "redo of step " << i;
    }
    for (size_t i = 1; i < states.size(); ++i)
        sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Saved(), sheet.Original);
}

INSTANTIATE_TEST_SUITE_P(
    EveryGame, PageUndo,
    ::testing::Values(UndoCase{"UltimaI", 0, 0, false}, UndoCase{"UltimaII", 1, 0, false},
                      UndoCase{"UltimaIII", 2, UltimaIIIControl::Force, true},
                      UndoCase{"UltimaIV", 3, UltimaIVControl::KeyOfCourage, true},
                      UndoCase{"UltimaV", 4, UltimaVControl::Grapple, true}),
    [](const auto& info) { return std::string(info.param.Game); });

// The review says each change in the game's words, the status line counts them, and Undo
// names the step it takes back.
TEST(PageChanges, TheReviewListsEachChangeInTheGamesWords) {
    OpenSheet sheet(3, IolosParty());
    sheet.Type(UltimaIVControl::Strength, "50");
    sheet.Type(UltimaIVControl::Gold, "9999");
    sheet.Check(UltimaIVControl::KeyOfCourage);
    const QStringList expected{"Iolo: Strength 15 \u2192 50", "Gold 200 \u2192 9999",
                               "Key of Courage: no \u2192 yes"};
    EXPECT_EQ(sheet.Page().PendingChanges(), expected);
    EXPECT_EQ(sheet.Page().GetStatusText(), "3 changes not saved");
    EXPECT_EQ(sheet.Page().UndoName(), "Key of Courage");

    QStringList listed;
    QString listName;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<CChangesDlg*>(QApplication::activeModalWidget())) {
            listed = Lines(dialog->List());
            listName = dialog->List()->accessibleName();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    sheet.Page().OnChanges();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(listName, "Changes not saved");

    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Page().UndoName(), "Gold");
    EXPECT_EQ(sheet.Page().GetStatusText(), "2 changes not saved");
}

// Typing not yet left is the edit's own to take back; the next Ctrl+Z is the page's.
TEST(PageChanges, CtrlZInAnEditTakesBackItsOwnTypingFirst) {
    OpenSheet sheet(3, IolosParty());
    sheet.Type(UltimaIVControl::Gold, "300");
    QLineEdit* strength = sheet.TypeWithoutLeaving(UltimaIVControl::Strength, "7");
    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(strength->text(), "15");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "300");
    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "200");
    EXPECT_FALSE(sheet.Page().CanUndo());
}

// A value typed and not yet left is what the Edit menu's Undo names and takes back.
TEST(PageChanges, TheMenuNamesATypedValueNotYetLeft) {
    OpenSheet sheet(3, IolosParty());
    sheet.Type(UltimaIVControl::Gold, "300");
    QLineEdit* strength = sheet.TypeWithoutLeaving(UltimaIVControl::Strength, "7");
    QMenu* edit = nullptr;
    for (QMenu* menu : sheet.Sheet.findChildren<QMenu*>())
        if (menu->title() == "&Edit")
            edit = menu;
    ASSERT_NE(edit, nullptr);
    emit edit->aboutToShow();
    sheet.Menu("&Undo Strength of Iolo");
    EXPECT_EQ(strength->text(), "15");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "300");
}

// Picking another character is no step; undoing a change of another one shows that one again.
TEST(PageChanges, UndoShowsTheCharacterItsStepChanged) {
    OpenSheet sheet(3, IolosParty());
    sheet.Type(UltimaIVControl::Strength, "50");
    sheet.Pick(UltimaIVControl::Name);
    EXPECT_NE(sheet.Get<QComboBox>(UltimaIVControl::Name)->currentIndex(), 0);
    EXPECT_EQ(sheet.Page().UndoName(), "Strength of Iolo");
    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Get<QComboBox>(UltimaIVControl::Name)->currentIndex(), 0);
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Strength), "15");
    EXPECT_TRUE(sheet.Page().PendingChanges().isEmpty());
}

// Undoing a count shows the item it belongs to, whichever item the store's list shows by then.
TEST(PageChanges, UndoShowsTheItemItsStepChanged) {
    OpenSheet sheet(3, IolosParty());
    const QString before = sheet.Shown(UltimaIVControl::WeaponQuantity);
    sheet.Type(UltimaIVControl::WeaponQuantity, "7");
    sheet.Pick(UltimaIVControl::WeaponList);
    EXPECT_NE(sheet.Shown(UltimaIVControl::WeaponList), "Hands");
    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Shown(UltimaIVControl::WeaponList), "Hands");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::WeaponQuantity), before);
    sheet.Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(sheet.Shown(UltimaIVControl::WeaponQuantity), "7");
}

// Past its limit the history joins its oldest steps, so undo still reaches the file as opened.
TEST(UndoHistory, PastItsLimitUndoStillReachesTheFileAsOpened) {
    UndoHistory history(3);
    history.Start("opened");
    for (const char* bytes : {"a", "b", "c", "d", "e"})
        history.Add(bytes, bytes, -1);
    EXPECT_FALSE(history.Add("e", "e again", -1)) << "no change, no step";
    int undone = 0;
    while (history.CanUndo()) {
        history.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(history.Current(), "opened");
    EXPECT_EQ(history.RedoName(), "c");
}

// A step is named for what it did, and a character by what the game shows of its name: an import
// is one step, and the bytes a name keeps past its end never reach the menu.
TEST(PageChanges, AnImportIsOneStepNamedForItsFileAndNamesEndWhereTheGamesDo) {
    QByteArray party = IolosParty();
    party.replace(0x1C, 16, QByteArray("Iolo\0oad as\0\0\0\0\0", 16));
    OpenSheet sheet(3, party);
    const QString json = sheet.Folder.filePath("party.json");
    sheet.Dialogs.SaveAnswers.enqueue(json);
    sheet.Page().OnExportJson();

    sheet.Type(UltimaIVControl::Strength, "50");
    EXPECT_EQ(sheet.Page().UndoName(), "Strength of Iolo");
    sheet.Type(UltimaIVControl::Gold, "9999");
    sheet.Dialogs.OpenAnswers.enqueue(json);
    sheet.Page().OnImportJson();
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Strength), "15");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "200");
    EXPECT_EQ(sheet.Page().UndoName(), "Import of party.json");

    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Strength), "50");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "9999");
    EXPECT_EQ(sheet.Page().PendingChanges(),
              QStringList({"Iolo: Strength 15 \u2192 50", "Gold 200 \u2192 9999"}));
}

// Lines picked in the review go back to the file's values as one step, named as Max and Import
// name theirs; the review and the page show it at once, Undo brings both lines back, and Save
// writes only what is still changed.
TEST(PageChanges, RevertSelectedTakesBackThePickedLinesAsOneStep) {
    OpenSheet sheet(3, IolosParty());
    sheet.Type(UltimaIVControl::Strength, "50");
    sheet.Type(UltimaIVControl::Gold, "9999");
    sheet.Check(UltimaIVControl::KeyOfCourage);
    const QStringList all{"Iolo: Strength 15 \u2192 50", "Gold 200 \u2192 9999",
                          "Key of Courage: no \u2192 yes"};
    ASSERT_EQ(sheet.Page().PendingChanges(), all);

    InChanges(sheet, [](CChangesDlg& dialog) {
        QListWidget* list = dialog.List();
        QPushButton* revert = dialog.RevertButton();
        EXPECT_EQ(list->accessibleName(), "Changes not saved");
        EXPECT_EQ(revert->accessibleName(), "Revert Selected");
        EXPECT_FALSE(revert->isEnabled()) << "nothing is selected yet";
        // The first line, then the third added to it, from the keyboard.
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(list->selectedItems().size(), 2);
        EXPECT_TRUE(revert->isEnabled());
        // A mnemonic clicks its button as a press shown briefly.
        QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([list] { return list->count() < 3; }));
        EXPECT_EQ(Lines(list), QStringList{"Gold 200 \u2192 9999"});
        EXPECT_EQ(dialog.Heading()->text(), "1 change not saved to SAVED.DAT (Ultima IV):");
        EXPECT_FALSE(revert->isEnabled());
    });
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Strength), "15");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::KeyOfCourage), "no");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "9999");
    EXPECT_EQ(sheet.Page().UndoName(), "Revert of 2 changes");
    EXPECT_EQ(sheet.Page().GetStatusText(), "2 changes reverted. 1 change not saved");

    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Page().PendingChanges(), all);
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Strength), "50");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::KeyOfCourage), "yes");
    EXPECT_EQ(sheet.Page().UndoName(), "Key of Courage");

    sheet.Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QByteArray expected = sheet.Original;
    TestBytes::PutLE16(expected, 0x144, 9999);
    EXPECT_TRUE(TestBytes::SameBytes(sheet.Saved(), expected));
}

// A value the game keeps twice is one line, and its revert puts back both fields.
TEST(PageChanges, RevertOfALineForTwoFieldsPutsBackBoth) {
    QByteArray bytes = UltimaIFile::Bytes();
    TestBytes::PutLE16(bytes, 0xB8, 41); // the position's copy, as the game keeps it
    OpenSheet sheet(0, bytes);
    sheet.Type(UltimaIControl::LocationY, "50");
    ASSERT_EQ(sheet.Page().PendingChanges(), QStringList{"Location Y 41 \u2192 50"});
    InChanges(sheet, [](CChangesDlg& dialog) {
        dialog.List()->selectAll();
        QTest::mouseClick(dialog.RevertButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.List()->count(), 0);
    });
    EXPECT_EQ(sheet.Shown(UltimaIControl::LocationY), "41");
    EXPECT_TRUE(sheet.Page().PendingChanges().isEmpty());
    EXPECT_EQ(sheet.Page().UndoName(), "Revert of 1 change");
    EXPECT_TRUE(TestBytes::SameBytes(sheet.Saved(), bytes));
}
