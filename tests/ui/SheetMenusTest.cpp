#include "app/CMainSheet.h"
#include "pages/CEditorPage.h"
#include "tests/support/OpenSheet.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The letter Alt (or the open menu) takes to an entry: the one after a single '&'.
QChar Mnemonic(const QString& text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&')
            continue;
        if (text[at + 1] != '&')
            return text[at + 1].toLower();
        ++at; // "&&" is an ampersand shown
    }
    return {};
}

// Each entry's text that shares its mnemonic with an earlier one of the same menu.
QStringList Clashes(const QList<QAction*>& entries) {
    QHash<QChar, QString> taken;
    QStringList clashes;
    for (const QAction* entry : entries) {
        const QChar letter = Mnemonic(entry->text());
        if (entry->isSeparator() || !entry->isVisible() || letter.isNull())
            continue;
        if (taken.contains(letter))
            clashes << taken[letter] + " / " + entry->text();
        taken.insert(letter, entry->text());
    }
    return clashes;
}

void ExpectNoClashIn(const QList<QAction*>& entries, const QString& where) {
    EXPECT_EQ(Clashes(entries), QStringList()) << where.toStdString();
    for (const QAction* entry : entries)
        if (QMenu* submenu = entry->menu()) {
            emit submenu->aboutToShow(); // menus filled as they open
            ExpectNoClashIn(submenu->actions(), where + " > " + entry->text());
        }
}

} // namespace

// Alt+F, R must reach one entry: every menu's letters differ, on every tab.
TEST(SheetMenus, EveryMenuHasItsOwnLetters) {
    ScriptedDialogs dialogs;
    CMainSheet sheet;
    for (int tab = 0; tab < sheet.Tabs()->count(); ++tab) {
        sheet.Tabs()->setCurrentIndex(tab);
        ExpectNoClashIn(sheet.MenuBar()->actions(), sheet.Tabs()->tabText(tab));
    }
    ExpectNoClashIn(sheet.TrayMenu()->actions(), "notification icon");
}

// A saved game of another game, chosen in the wrong tab, is offered to its own.
TEST(SheetMenus, AFileOfAnotherGameOpensInItsOwnTabWhenThePlayerSaysSo) {
    OpenSheet sheet(3, QByteArray(502, '\0')); // an Ultima IV party
    const QString other = QDir::toNativeSeparators(sheet.Folder.filePath("SAVED.GAM"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4192, '\0'));
    file.close();

    for (const QString answer : {"Cancel", "&Open in Ultima V"}) {
        sheet.Dialogs.OpenAnswers.enqueue(other);
        sheet.Dialogs.AskAnswers.enqueue(answer);
        sheet.Page().OnOpen();
        ASSERT_FALSE(sheet.Dialogs.Questions.isEmpty());
        EXPECT_EQ(sheet.Dialogs.Questions.last().Text,
                  "SAVED.GAM has 4192 bytes: it is a saved game of Ultima V, not of Ultima IV. "
                  "Open it in the Ultima V tab?");
        if (answer == "Cancel") {
            EXPECT_EQ(sheet.Sheet.Tabs()->currentIndex(), 3);
        }
    }
    EXPECT_EQ(sheet.Sheet.Tabs()->currentIndex(), 4);
    EXPECT_EQ(sheet.Page().GetSavedGamePath(), other);
    sheet.Sheet.Tabs()->setCurrentIndex(3);
    EXPECT_EQ(sheet.Page().GetSavedGamePath(), sheet.Path) << "the party stays open in its tab";
}
