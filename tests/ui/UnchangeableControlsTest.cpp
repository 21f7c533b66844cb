// The controls of every page the player cannot change: read-only edits, and controls a page
// disables for the file open. What reaches one through the accessibility interface, as a
// screen reader or an on-screen keyboard puts it there, neither reaches the file nor stops a
// save, and the control shows the file's value again.
#include "app/GameTable.h"
#include "games/u3/CUltimaIII.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestBytes.h"

namespace {

using TestBytes::SameBytes;

QString Shown(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    return qobject_cast<QLineEdit*>(control)->text();
}

// Puts text into an edit, or the last entry into a list, as an assistive technology does:
// "7" is a number every field takes, "Underworld" a map Ultima V knows.
void PutThroughAccessibility(QWidget* control, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(combo->count() - 1);
    else
        QAccessible::queryAccessibleInterface(control)->setText(QAccessible::Value, text);
}

// Each edit and list of the page the player cannot change now takes text that way in turn;
// Save writes what the file held, and the control shows it again. Gives how many there were.
template <class Page>
int ExpectUnchangeableControlsKeepTheFile(PageDriver<Page>& driver, const QString& path) {
    const QByteArray held = PageDriver<Page>::ReadFile(path);
    int tried = 0;
    for (QWidget* control :
         driver.page().template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* edit = qobject_cast<QLineEdit*>(control);
        if ((!edit && !qobject_cast<QComboBox*>(control)) ||
            (control->isEnabled() && !(edit && edit->isReadOnly())))
            continue;
        const QString before = Shown(control);
        for (const char* text : {"7", "Underworld"}) {
            PutThroughAccessibility(control, text);
            EXPECT_TRUE(SameBytes(driver.SaveAndRead(path), held)) << qPrintable(before);
            EXPECT_EQ(Shown(control), before) << text;
        }
        ++tried;
    }
    return tried;
}

} // namespace

// Every page's read-only edits, such as Ultima I's transports and Ultima V's map.
TEST(UnchangeableControls, EveryPagesReadOnlyEditsKeepTheFile) {
    int tried = 0;
    for (const GameTable::Game& game : GameTable::Games()) {
        SCOPED_TRACE(qPrintable(game.Title));
        PageDriver<CEditorPage> driver([&game] { return game.MakePage(); });
        const QString path = driver.PathOf("SAVED");
        driver.Dialogs.SaveAnswers.enqueue(path);
        driver.SaveAndRead(path);
        tried += ExpectUnchangeableControlsKeepTheFile(driver, path);
    }
    EXPECT_GT(tried, 0);
}

// A roster keeps no party: the page disables the party's moves, position, boats and horses.
TEST(UnchangeableControls, TheControlsDisabledForAnUltimaIIIRosterKeepTheFile) {
    PageDriver<CUltimaIII> driver;
    QByteArray roster(CFile_Data_U3::RosterSize, '\0');
    roster.replace(0, 4, "Iolo");
    const QString path = driver.OpenFile("ROSTER.ULT", roster);
    ASSERT_FALSE(driver.page().Control(UltimaIIIControl::Moves)->isEnabled());
    EXPECT_GT(ExpectUnchangeableControlsKeepTheFile(driver, path), 0);
}
