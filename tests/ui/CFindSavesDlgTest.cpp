#include "pages/CFindSavesDlg.h"

#include "app/GameTable.h"
#include "pages/CEditorPage.h"
#include "tests/support/FakeHome.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

const GameTable::Game& UltimaIV() {
    return GameTable::Games()[3];
}

QStringList Row(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int column = 0; column < item->columnCount(); ++column)
        texts << item->text(column);
    return texts;
}

QString Date(const QString& path) {
    return QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
}

} // namespace

// The finished work's home: the dialog searches without blocking, lists the live copy first,
// and Enter on the other copy opens it in the tab, whose status line says which one the game
// reads.
TEST(CFindSavesDlg, ListsTheCopiesAndOpensTheChosenOneByKeyboard) {
    FakeHome home;
    home.AddGogConfigs();
    const QString gog = "home/.wine/drive_c/GOG Games/Ultima 4 - Quest of the Avatar/";
    const QString beside = home.PartySav(gog + "PARTY.SAV", "Shamino", 50);
    const QString cloud = home.PartySav(gog + "cloud_saves/PARTY.SAV", "Iolo", 10);
    home.Files.Put("home/.xu4/PARTY.SAV", "short");

    const std::unique_ptr<CEditorPage> page(UltimaIV().MakePage());
    page->show();
    CFindSavesDlg finder(*page, GameTable::SavedGamesOf(UltimaIV()), SavedGamePlaces(home.Roots()));
    EXPECT_TRUE(finder.IsSearching());
    EXPECT_EQ(finder.State()->text(), "Searching...");
    EXPECT_FALSE(finder.OpenButton()->isEnabled());
    finder.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finder.IsSearching(); }, 10000));

    EXPECT_EQ(finder.State()->text(), "3 saved games of Ultima IV found.");
    QTreeWidget* list = finder.SavedGameList();
    EXPECT_EQ(list->accessibleName(), "Saved games found");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const QString game = QDir::toNativeSeparators(home.GogGame);
    const QString cloudFolder = QDir::toNativeSeparators(home.GogGame + "/cloud_saves");
    EXPECT_EQ(Row(list->topLevelItem(0)), (QStringList{"PARTY.SAV", "Read by the game", "Iolo",
                                                       Date(cloud), "502 bytes", cloudFolder}));
    EXPECT_EQ(Row(list->topLevelItem(1)),
              (QStringList{"PARTY.SAV", "Not read by the game", "Shamino", Date(beside),
                           "502 bytes", game}));
    EXPECT_EQ(list->topLevelItem(1)->toolTip(1),
              "Not read: the game reads " + QDir::toNativeSeparators(cloud));
    EXPECT_EQ(list->topLevelItem(1)->data(0, Qt::AccessibleTextRole).toString(),
              QDir::toNativeSeparators(beside) + ", Shamino, Not read: the game reads " +
                  QDir::toNativeSeparators(cloud));
    // xu4 reads the file in its own folder, whatever its size.
    EXPECT_EQ(Row(list->topLevelItem(2)).mid(1, 4),
              (QStringList{"Read by the game", "", Date(home.Files.Path("home/.xu4/PARTY.SAV")),
                           "5 bytes, not a saved game's size"}));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(QApplication::focusWidget(), list);

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(finder.result(), QDialog::Accepted);
    // Shown and kept as the system writes paths.
    EXPECT_EQ(page->GetSavedGamePath(), QDir::toNativeSeparators(beside));
    EXPECT_EQ(page->GetStatusText(), QDir::toNativeSeparators(beside) + " successfully loaded!");
    EXPECT_EQ(page->CopyWarning().PathTheGameReads, QDir::toNativeSeparators(cloud));
}

TEST(CFindSavesDlg, SaysWhenNothingIsFound) {
    FakeHome home;
    const std::unique_ptr<CEditorPage> page(UltimaIV().MakePage());
    CFindSavesDlg finder(*page, GameTable::SavedGamesOf(UltimaIV()), SavedGamePlaces(home.Roots()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finder.IsSearching(); }, 10000));
    EXPECT_EQ(finder.State()->text(), "No saved game of Ultima IV was found.");
    EXPECT_FALSE(finder.OpenButton()->isEnabled());
    EXPECT_EQ(page->GetSavedGamePath(), QString());
}
