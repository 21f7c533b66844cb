// Undo, redo and the changes not saved, driven from the keyboard through the sheet's menus.
#include "app/CMainSheet.h"
#include "app/GameTable.h"
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "games/u5/CUltimaV.h"
#include "pages/CChangesDlg.h"
#include "pages/CEditorPage.h"
#include "pages/UndoHistory.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestBytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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

// A game's saved game opened in its tab of a shown sheet.
struct OpenSheet {
    QTemporaryDir Folder;
    ScriptedDialogs Dialogs;
    CMainSheet Sheet;
    QString Path;
    QByteArray Original;

    OpenSheet(int tab, const QByteArray& bytes)
        : Path(QDir::toNativeSeparators(Folder.filePath("SAVED.DAT"))), Original(bytes) {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        Sheet.show();
        Sheet.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Sheet));
        EXPECT_TRUE(Sheet.OpenFile(Path));
        EXPECT_EQ(Sheet.Tabs()->currentIndex(), tab);
    }
    CEditorPage& Page() const { return *qobject_cast<CEditorPage*>(Sheet.Tabs()->currentWidget()); }
    template <class T> T* Get(int id) const { return qobject_cast<T*>(Page().Control(id)); }

    // Each step as a keyboard player makes it, leaving the control with Tab.
    void Type(int id, const QString& text) const {
        QLineEdit* edit = Get<QLineEdit>(id);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Another entry: the first, or the last where the first is shown.
    void Pick(int id) const {
        QComboBox* combo = Get<QComboBox>(id);
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, combo->currentIndex() > 0 ? Qt::Key_Home : Qt::Key_End);
        QTest::keyClick(combo, Qt::Key_Tab);
    }
    void Check(int id) const {
        QCheckBox* box = Get<QCheckBox>(id);
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
    }
    void Keys(const QKeySequence& keys) const {
        // A shortcut reaches only the active window; a dialog just closed may still hold that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(const_cast<CMainSheet*>(&Sheet)));
        QWidget* focus = QApplication::focusWidget();
        QTest::keySequence(focus ? focus : const_cast<CMainSheet*>(&Sheet), keys);
        QApplication::processEvents();
    }
    QString Shown(int id) const {
        if (auto* edit = Get<QLineEdit>(id))
            return edit->text();
        if (auto* combo = Get<QComboBox>(id))
            return combo->currentText();
        return Get<QCheckBox>(id)->isChecked() ? "yes" : "no";
    }
    QByteArray Saved() const {
        QTest::keySequence(const_cast<CMainSheet*>(&Sheet), QKeySequence(Qt::CTRL | Qt::Key_S));
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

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

} // namespace

// Each step a player makes is taken back by Ctrl+Z and made again by Ctrl+Y or Ctrl+Shift+Z,
// the page showing what it showed before; undone to the end, Save writes the file as opened.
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
    sheet.Type(StrengthId, "50");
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

namespace {

// An Ultima IV party whose first character is Iolo, strength 15, with 200 gold and no Key of
// Courage.
QByteArray IolosParty() {
    QByteArray bytes = TestBytes::Varied(GameTable::Games()[3].FileSizes.front());
    bytes.replace(0x1C, 16, QByteArray("Iolo\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    TestBytes::PutLE16(bytes, 0x0E, 15);
    TestBytes::PutLE16(bytes, 0x144, 200);
    bytes[0x1D2] = char(quint8(bytes[0x1D2]) & ~0x20);
    return bytes;
}

QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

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
    QLineEdit* strength = sheet.Get<QLineEdit>(UltimaIVControl::Strength);
    strength->setFocus(Qt::TabFocusReason);
    strength->selectAll();
    QTest::keyClicks(strength, "7");
    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(strength->text(), "15");
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "300");
    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(sheet.Shown(UltimaIVControl::Gold), "200");
    EXPECT_FALSE(sheet.Page().CanUndo());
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
