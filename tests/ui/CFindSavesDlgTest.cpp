#include "pages/CFindSavesDlg.h"

#include "app/GameTable.h"
#include "pages/CEditorPage.h"
#include "tests/support/FakeHome.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>
#include <thread>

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

// The places of the home, worked out on the search's thread as the program does.
SavedGameFinder::Places PlacesOf(const FakeHome& home) {
    return [roots = home.Roots()] { return SavedGamePlaces(roots); };
}

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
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
    CFindSavesDlg finder(*page, GameTable::SavedGamesOf(UltimaIV()), PlacesOf(home));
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

// Nothing found: where it looked is there to unfold, and Browse... (now the default) opens the
// tab's own Open dialog instead.
TEST(CFindSavesDlg, SaysWhereItLookedAndOffersBrowseWhenNothingIsFound) {
    FakeHome home;
    const QString elsewhere = home.PartySav("elsewhere/PARTY.SAV", "Julia", 1);
    const QString gogGames = QDir::toNativeSeparators(QFileInfo(home.GogGame).path());
    struct Case {
        SavedGameFinder::Places Places;
        QString State;
        QStringList Searched;
    };
    const Case cases[] = {
        {PlacesOf(home),
         "No saved game of Ultima IV was found in the places where its saved games are kept: see "
         "Places searched. Choose Browse... to open one from elsewhere.",
         {gogGames}},
        {[] { return QList<SearchPlace>(); },
         "No saved game of Ultima IV was found: none of the places where its saved games are "
         "kept is on this system. Choose Browse... to open one from elsewhere.",
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(qPrintable(test.State));
        ScriptedDialogs dialogs;
        dialogs.OpenAnswers.enqueue(elsewhere);
        const std::unique_ptr<CEditorPage> page(UltimaIV().MakePage());
        page->show();
        CFindSavesDlg finder(*page, GameTable::SavedGamesOf(UltimaIV()), test.Places);
        finder.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !finder.IsSearching(); }, 10000));
        EXPECT_EQ(finder.State()->text(), test.State);
        EXPECT_FALSE(finder.OpenButton()->isEnabled());
        EXPECT_EQ(finder.PlacesButton()->isEnabled(), !test.Searched.isEmpty());
        EXPECT_FALSE(finder.PlacesList()->isVisible());
        EXPECT_EQ(Texts(finder.PlacesList()), test.Searched);
        if (!test.Searched.isEmpty()) {
            QTest::mouseClick(finder.PlacesButton(), Qt::LeftButton);
            EXPECT_TRUE(finder.PlacesList()->isVisible());
        }

        EXPECT_TRUE(finder.BrowseButton()->isDefault());
        QTest::mouseClick(finder.BrowseButton(), Qt::LeftButton);
        EXPECT_FALSE(finder.isVisible());
        ASSERT_EQ(dialogs.OpenCalls.size(), 1);
        EXPECT_EQ(dialogs.OpenCalls[0].Filter, page->GetProfile().OpenFilter);
        EXPECT_EQ(page->GetSavedGamePath(), QDir::toNativeSeparators(elsewhere));
    }
}

// A network folder that stopped answering, here while the places are worked out: the window
// goes on, and closing the finder does not wait for the disk. Should it ever wait, a watchdog
// answers after a while, and the test fails instead of hanging.
TEST(CFindSavesDlg, NeverWaitsForAFolderThatDoesNotAnswer) {
    auto answer = std::make_shared<QSemaphore>();
    QSemaphore testDone;
    std::thread watchdog([&] {
        if (!testDone.tryAcquire(1, 20000))
            answer->release();
    });
    const std::unique_ptr<CEditorPage> page(UltimaIV().MakePage());
    page->show();
    QPointer<const SavedGameFinder> search;
    QElapsedTimer closing;
    {
        CFindSavesDlg finder(*page, GameTable::SavedGamesOf(UltimaIV()), [answer] {
            answer->acquire();
            return QList<SearchPlace>();
        });
        search = finder.Search();
        finder.show();
        QTest::qWait(50);
        EXPECT_TRUE(finder.IsSearching());
        EXPECT_EQ(finder.State()->text(), "Searching...");
        QTest::mouseClick(finder.CloseButton(), Qt::LeftButton);
        EXPECT_EQ(finder.result(), QDialog::Rejected);
        EXPECT_FALSE(finder.isVisible());
        closing.start();
    }
    EXPECT_LT(closing.elapsed(), 5000);
    EXPECT_FALSE(search.isNull());

    // Once the disk answers, the abandoned search ends and goes by itself.
    answer->release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.isNull(); }, 10000));
    testDone.release();
    watchdog.join();
}

namespace {

// A desktop whose dialog buttons carry the style's icons, drawn dark for a light palette.
class IconsOnButtons : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The application's style with icons on dialog buttons, for as long as it lives: a dialog takes
// the application's style, not its parent's.
struct ApplicationStyle {
    const QString Before = QApplication::style()->name();
    explicit ApplicationStyle(QStyle* style) { QApplication::setStyle(style); }
    ~ApplicationStyle() { QApplication::setStyle(Before); }
};

} // namespace

// On a dark palette such an icon is black on black: the buttons show their words only.
TEST(CFindSavesDlg, CloseReadsOnADarkPalette) {
    const ApplicationStyle style(new IconsOnButtons);
    const std::unique_ptr<CEditorPage> page(UltimaIV().MakePage());
    CFindSavesDlg finder(*page, GameTable::SavedGamesOf(UltimaIV()),
                         [] { return QList<SearchPlace>(); });
    QPalette dark = finder.palette();
    dark.setColor(QPalette::Button, Qt::black);
    dark.setColor(QPalette::ButtonText, Qt::white);
    finder.setPalette(dark);
    EXPECT_FALSE(finder.CloseButton()->text().isEmpty());
    EXPECT_TRUE(finder.CloseButton()->icon().isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finder.IsSearching(); }, 10000));
}
