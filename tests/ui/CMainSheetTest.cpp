#include "app/CMainSheet.h"
#include "app/CAboutDlg.h"
#include "app/CHelpWindow.h"
#include "app/CTarnwickApp.h"
#include "app/GameTable.h"
#include "games/u1/CUltimaI.h"
#include "games/u2/CUltimaII.h"
#include "pages/CEditorPage.h"
#include "pages/RecentSavedGames.h"
#include "pages/StringTable.h"
#include "platform/MessageBar.h"
#include "platform/SettingsStore.h"
#include "tests/support/FolderTree.h"
#include "tests/support/HeldFile.h"
#include "tests/support/PrintText.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/UltimaIFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <cstdlib>
#include <memory>
#include <typeinfo>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Windows keeps it in the registry with the other settings, elsewhere in an INI file.
QVariant StartOnTaskBar() {
#ifdef Q_OS_WIN
    const QSettings profile("Morvand", "Tarnwick");
#else
    const QSettings profile(QSettings::IniFormat, QSettings::UserScope, "Morvand", "Tarnwick");
#endif
    return profile.value("StartUp/StartOnTaskBar");
}

void Minimise(CMainSheet& sheet) {
    sheet.showMinimized();
    QCoreApplication::processEvents(); // the sheet hides itself once minimising is through
}

QStringList Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

QAction* Entry(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The class of the modal dialog the action opens, which is then closed again.
QString ModalOpenedBy(QAction* action) {
    QString opened;
    QTimer::singleShot(0, action, [&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = modal ? modal->metaObject()->className() : QString();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    action->trigger();
    QCoreApplication::processEvents();
    return opened;
}

// The window Qt docks into an X11 tray; null where the tray is reached otherwise.
QWidget* IconWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QSystemTrayIconSys") && widget->isVisible())
            return widget;
    return nullptr;
}

bool TrayAvailable() {
    // On X11 the tray's host may still be coming up as the first test starts.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000);
    return QSystemTrayIcon::isSystemTrayAvailable();
}

class CMainSheetTray : public ::testing::Test {
protected:
    void SetUp() override {
        if (TrayAvailable())
            return;
        // with-tray.sh promises a tray: losing it there must not pass as a skip.
        if (qEnvironmentVariableIsSet("TARNWICK_EXPECT_TRAY"))
            FAIL() << "trayer's notification area did not come up";
        GTEST_SKIP() << "this desktop has no notification area";
    }
};

// Same size and, byte by byte, within rounding: premultiplied alpha may round differently
// on another processor.
bool LooksAlike(const QImage& shown, const QImage& resource) {
    if (shown.size() != resource.size())
        return false;
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = resource.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < a.height(); ++y)
        for (qsizetype i = 0; i < a.width() * 4; ++i)
            if (std::abs(int(a.constScanLine(y)[i]) - int(b.constScanLine(y)[i])) > 2)
                return false;
    return true;
}

} // namespace

TEST(CMainSheet, ShowsEachGameInOrderUnderItsCaption) {
    CMainSheet sheet;
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), "Tarnwick (Version 1.3.1)");
    EXPECT_TRUE(
        LooksAlike(sheet.windowIcon().pixmap(128).toImage(), QImage(":/res/tarnwick-icon.png")));

    QTabWidget* tabs = sheet.Tabs();
    const std::vector<GameTable::Game>& games = GameTable::Games();
    ASSERT_EQ(tabs->count(), int(games.size()));
    EXPECT_EQ(tabs->currentIndex(), 0);
    for (int i = 0; i < tabs->count(); ++i) {
        EXPECT_EQ(tabs->tabText(i), games[i].Title);
        const std::unique_ptr<CEditorPage> page(games[i].MakePage());
        EXPECT_EQ(typeid(*tabs->widget(i)), typeid(*page)) << i;
        // No saved game remembered yet: each tab offers the finder.
        EXPECT_EQ(qobject_cast<CEditorPage*>(tabs->widget(i))->GetStatusText(),
                  "Tarnwick Version 1.3.1 - saved-game editor for Ultima I to V - no saved game "
                  "yet: File, Find Saved Games...");
    }

    // The window is the tabs and a narrow margin: no button row beneath.
    EXPECT_TRUE(sheet.findChildren<QDialogButtonBox*>().isEmpty());
    const QRect page(tabs->currentWidget()->mapTo(&sheet, QPoint(0, 0)),
                     tabs->currentWidget()->size());
    EXPECT_TRUE(sheet.rect().contains(page));
    EXPECT_LE(sheet.height() - tabs->geometry().bottom(), 16);
}

TEST(CMainSheet, EscapeAndTheCloseBoxEndTheSheet) {
    CMainSheet escaped;
    escaped.show();
    QSignalSpy escapedEnd(&escaped, &QDialog::finished);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &escaped, Qt::Key_Escape);
    EXPECT_EQ(escapedEnd.count(), 1);
    EXPECT_FALSE(escaped.isVisible());

    CMainSheet closed;
    closed.show();
    QSignalSpy closedEnd(&closed, &QDialog::finished);
    closed.close();
    EXPECT_EQ(closedEnd.count(), 1);
}

TEST(CMainSheet, IconMenuOffersRestoreShutdownAboutAndHelp) {
    CMainSheet sheet;
    EXPECT_EQ(Texts(sheet.TrayMenu()),
              QStringList({"&Restore", "&Shutdown", "--", "&About Tarnwick...", "&Help..."}));
}

TEST(CMainSheet, MinimisingWritesOneAndRestoringZero) {
    CMainSheet sheet;
    sheet.show();
    Minimise(sheet);
    EXPECT_EQ(StartOnTaskBar(), 1);
    sheet.OnRestore();
    EXPECT_EQ(StartOnTaskBar(), 0);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.isMinimized());
}

TEST(CMainSheet, WithoutANotificationAreaMinimisingLeavesAnOrdinaryWindow) {
    if (TrayAvailable())
        GTEST_SKIP() << "this desktop has a notification area";
    CMainSheet sheet;
    sheet.show();
    Minimise(sheet);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(sheet.isMinimized());
    EXPECT_EQ(sheet.TrayIcon(), nullptr);
}

namespace {

// The menu a right click on the tab brings up; null when none came up.
QMenu* RightClickTab(const CMainSheet& sheet, int tab) {
    QTabBar* bar = sheet.Tabs()->tabBar();
    const QPoint at = bar->tabRect(tab).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &click);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

TEST(CMainSheet, RightClickOnTheTabsOffersTheAboutBox) {
    CMainSheet sheet;
    sheet.show();
    QMenu* menu = RightClickTab(sheet, 2);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Texts(menu),
              (QStringList{"&Undo", "&Redo", "&Changes...", "--", "&Max This Character",
                           "Fill &Stores", "--", "&Backups...", "&Find Saved Games...", "--",
                           "&Export as JSON...", "&Import JSON...", "--", "&About Tarnwick..."}));
    EXPECT_EQ(sheet.Tabs()->currentIndex(), 2); // the backups offered are the clicked tab's
    menu->hide();
    EXPECT_EQ(ModalOpenedBy(menu->actions()[2]), "CChangesDlg");
    EXPECT_EQ(ModalOpenedBy(menu->actions()[7]), "CBackupsDlg");
    EXPECT_EQ(ModalOpenedBy(menu->actions()[8]), "CFindSavesDlg");
    EXPECT_EQ(ModalOpenedBy(menu->actions().back()), "CAboutDlg");
    EXPECT_TRUE(sheet.isVisible());
}

namespace {

struct GameFile {
    QString Name;
    qsizetype Size;
    int Tab;
};

// One file of each size a game writes, and the tab it belongs in.
std::vector<GameFile> GameFiles() {
    std::vector<GameFile> files;
    const std::vector<GameTable::Game>& games = GameTable::Games();
    for (std::size_t tab = 0; tab < games.size(); ++tab)
        for (const qint64 size : games[tab].FileSizes)
            files.push_back({QStringLiteral("SAVED%1.%2").arg(tab).arg(size), size, int(tab)});
    return files;
}

// The path as the player types and reads it: in the system's own separators.
QString WriteGameFile(const QTemporaryDir& folder, const GameFile& game) {
    const QString path = QDir::toNativeSeparators(folder.filePath(game.Name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(game.Size, '\x05'));
    return path;
}

CEditorPage* PageAt(const CMainSheet& sheet, int tab) {
    return qobject_cast<CEditorPage*>(sheet.Tabs()->widget(tab));
}

void ExpectOpenedInItsTab(const CMainSheet& sheet, const QString& path, int tab) {
    EXPECT_EQ(sheet.Tabs()->currentIndex(), tab) << path.toStdString();
    CEditorPage* page = PageAt(sheet, tab);
    EXPECT_EQ(page->GetSavedGamePath(), path);
    EXPECT_EQ(page->GetStatusText(), path + " successfully loaded!");
}

// Files dragged from a file manager and let go over the given widget.
bool Drop(QWidget* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    data.setText(paths.join('\n')); // file managers offer the names as text too
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

TEST(CMainSheet, CommandLineOpensEachGamesFileInItsTab) {
    const QTemporaryDir folder;
    for (const GameFile& game : GameFiles()) {
        CMainSheet sheet;
        sheet.show();
        const QString path = WriteGameFile(folder, game);
        const QStringList files = CTarnwickApp::FilesToOpen({"tarnwick", path});
        ASSERT_EQ(files, QStringList{path});
        EXPECT_TRUE(sheet.OpenFile(files.front()));
        ExpectOpenedInItsTab(sheet, path, game.Tab);
    }
}

TEST(CMainSheet, DroppedFilesOpenInTheirTabsWhereverTheyLand) {
    const QTemporaryDir folder;
    CMainSheet sheet;
    sheet.show();
    auto* name = qobject_cast<QLineEdit*>(PageAt(sheet, 0)->Control(UltimaIControl::Name));
    ASSERT_NE(name, nullptr);
    for (const GameFile& game : GameFiles()) {
        const QString path = WriteGameFile(folder, game);
        // Over an edit of the first tab: the edit must not take the file's name as text.
        EXPECT_TRUE(Drop(name, {path}));
        ExpectOpenedInItsTab(sheet, path, game.Tab);
    }
    EXPECT_FALSE(name->text().contains(folder.path()));
}

// Two files of one game, named together or dropped together: the tab ends holding one of
// them, and its status line speaks of that one.
TEST(CMainSheet, TwoFilesOfOneGameLeaveTheTabAndItsStatusOnTheSameFile) {
    for (const GameFile& game : GameFiles()) {
        const QTemporaryDir folder;
        const QStringList paths = {WriteGameFile(folder, game),
                                   WriteGameFile(folder, {"SECOND", game.Size, game.Tab})};
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE((dropped ? "dropped " : "named ") + QString(game.Name).toStdString());
            CMainSheet sheet;
            sheet.show();
            if (dropped)
                EXPECT_TRUE(Drop(&sheet, paths));
            else
                for (const QString& path :
                     CTarnwickApp::FilesToOpen({"tarnwick", paths[0], paths[1]}))
                    sheet.OpenFile(path);
            QApplication::processEvents();
            CEditorPage* page = PageAt(sheet, game.Tab);
            EXPECT_EQ(page->GetSavedGamePath(), paths[1]);
            EXPECT_EQ(page->GetStatusText(), paths[1] + " successfully loaded!");
            const auto* status = qobject_cast<QLabel*>(page->Control(PageControl::Status));
            EXPECT_EQ(status->text(), paths[1] + " successfully loaded!");
        }
    }
}

TEST(CMainSheet, AFileOfNoGamesSizeOrMissingOpensNothingAndSaysWhy) {
    const QTemporaryDir folder;
    const QString notes = WriteGameFile(folder, {"notes.txt", 100, -1});
    const QString missing = folder.filePath("PLAYER9.U1");
    struct Row {
        QString Path, Status;
    };
    const Row rows[] = {
        {notes, "File not loaded: notes.txt has 100 bytes, no saved game of Ultima I to V "
                "has that size"},
        {missing, "File not loaded: " + missing + " cannot be found"},
    };
    for (const Row& row : rows) {
        CMainSheet sheet;
        sheet.show();
        sheet.Tabs()->setCurrentIndex(3);
        EXPECT_FALSE(sheet.OpenFile(row.Path));
        EXPECT_EQ(sheet.Tabs()->currentIndex(), 0);
        EXPECT_EQ(PageAt(sheet, 0)->GetStatusText(), row.Status);
        for (int tab = 0; tab < sheet.Tabs()->count(); ++tab)
            EXPECT_FALSE(PageAt(sheet, tab)->IsLoaded());
    }
    CMainSheet sheet;
    sheet.show();
    EXPECT_TRUE(Drop(&sheet, {notes}));
    EXPECT_EQ(PageAt(sheet, 0)->GetStatusText(), rows[0].Status);
}

// A folder named in bytes that are no UTF-8 reaches the program as U+FFFD, both from a command
// line and from QFile::decodeName: that name leads nowhere, yet the file is there, so the player
// hears that its name cannot be read, not that it is missing.
TEST(CMainSheet, ANameThatIsNotTextSaysSo) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows names files and hands over arguments in UTF-16, which holds any name";
#else
    const QTemporaryDir folder;
    const QByteArray badFolder = QFile::encodeName(folder.path()) + "/bad\xffname";
    const QByteArray badFile = badFolder + "/PARTY.SAV";
    ASSERT_EQ(::mkdir(badFolder.constData(), 0755), 0);
    const int fd = ::open(badFile.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, QByteArray(502, '\0').constData(), 502), 502);
    ::close(fd);

    const QString path = QFile::decodeName(badFile);
    CMainSheet sheet;
    sheet.show();
    EXPECT_FALSE(sheet.OpenFile(path));
    EXPECT_EQ(PageAt(sheet, 0)->GetStatusText(),
              "File not loaded: " + path + " cannot be opened: its name cannot be read as text");
    // QTemporaryDir cannot name them either.
    ::unlink(badFile.constData());
    ::rmdir(badFolder.constData());
#endif
}

TEST_F(CMainSheetTray, MinimisingHidesTheSheetBehindItsIcon) {
    CMainSheet sheet;
    sheet.show();
    Minimise(sheet);
    EXPECT_FALSE(sheet.isVisible());
    ASSERT_NE(sheet.TrayIcon(), nullptr);
    EXPECT_TRUE(sheet.TrayIcon()->isVisible());
    EXPECT_EQ(sheet.TrayIcon()->toolTip(), "Tarnwick (Version 1.3.1)");
    EXPECT_FALSE(sheet.TrayIcon()->icon().isNull());

    if (QWidget* icon = IconWindow())
        QTest::mouseDClick(icon, Qt::LeftButton);
    else
        emit sheet.TrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.isMinimized());
    EXPECT_FALSE(sheet.TrayIcon()->isVisible());
    EXPECT_EQ(StartOnTaskBar(), 0);
}

TEST_F(CMainSheetTray, IconMenuRestoresOpensTheAboutBoxAndShutsDown) {
    CMainSheet sheet;
    QSignalSpy ended(&sheet, &QDialog::finished);
    sheet.show();
    Minimise(sheet);
    QMenu* menu = sheet.TrayMenu();
    if (QWidget* icon = IconWindow()) {
        QTest::mousePress(icon, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), menu);
        menu->hide();
    }

    Entry(menu, "&Restore")->trigger();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.TrayIcon()->isVisible());

    Minimise(sheet);
    Entry(menu, "&Help...")->trigger();
    EXPECT_NE(sheet.findChild<CHelpWindow*>(), nullptr);
    EXPECT_EQ(ModalOpenedBy(Entry(menu, "&About Tarnwick...")), "CAboutDlg");
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(sheet.TrayIcon()->isVisible());
    EXPECT_EQ(ended.count(), 0);

    Entry(menu, "&Shutdown")->trigger();
    EXPECT_FALSE(sheet.TrayIcon()->isVisible());
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(ended.count(), 1);
}

// Another start of Tarnwick brings the sheet back from its icon, as Restore does.
TEST_F(CMainSheetTray, ASecondStartBringsTheSheetBackFromItsIcon) {
    CMainSheet sheet;
    sheet.show();
    Minimise(sheet);
    ASSERT_FALSE(sheet.isVisible());
    sheet.OpenHandedOver({});
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_FALSE(sheet.isMinimized());
    EXPECT_FALSE(sheet.TrayIcon()->isVisible());
}

// The tab's menu lists the saved games it opened, newest first; one gone since is greyed, and
// choosing one opens it in that tab.
TEST(CMainSheet, ATabWithASavedGameRememberedOffersNoFinder) {
    ASSERT_TRUE(WriteSetting("Ultima II Saved Game Path", "PLAYER"));
    CMainSheet sheet;
    EXPECT_EQ(PageAt(sheet, 1)->GetStatusText(),
              "Tarnwick Version 1.3.1 - saved-game editor for Ultima I to V");
    EXPECT_TRUE(PageAt(sheet, 0)->GetStatusText().endsWith("Find Saved Games..."));
}

TEST(CMainSheet, RightClickOnATabOffersItsRecentSavedGames) {
    QTemporaryDir folder;
    const GameFile game = GameFiles().back();
    CMainSheet sheet;
    sheet.show();
    const QString first = WriteGameFile(folder, {"FIRST", game.Size, game.Tab});
    const QString gone = WriteGameFile(folder, {"GONE", game.Size, game.Tab});
    const QString last = WriteGameFile(folder, {"LAST", game.Size, game.Tab});
    for (const QString& path : {first, gone, last})
        ASSERT_TRUE(sheet.OpenFile(path));
    ASSERT_TRUE(QFile::remove(gone));

    QMenu* menu = RightClickTab(sheet, game.Tab);
    ASSERT_NE(menu, nullptr);
    const QString native[] = {QDir::toNativeSeparators(last), QDir::toNativeSeparators(gone),
                              QDir::toNativeSeparators(first)};
    EXPECT_EQ(Texts(menu),
              (QStringList{"&Undo", "&Redo", "&Changes...", "--", "&Max This Character",
                           "Fill &Stores", "--", "&Backups...", "&Find Saved Games...", "--",
                           native[0], native[1], native[2], "--", "&Export as JSON...",
                           "&Import JSON...", "--", "&About Tarnwick..."}));
    // Learnt in the background, and shown in the open menu as soon as it is known.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Entry(menu, native[1])->isEnabled(); }, 10000));
    EXPECT_TRUE(Entry(menu, native[2])->isEnabled());
    menu->hide();
    Entry(menu, native[2])->trigger();
    EXPECT_EQ(PageAt(sheet, game.Tab)->GetSavedGamePath(), native[2]);
    menu = RightClickTab(sheet, 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Texts(menu),
              (QStringList{"&Undo", "&Redo", "&Changes...", "--", "&Max This Character",
                           "Fill &Stores", "--", "&Backups...", "&Find Saved Games...", "--",
                           "&Export as JSON...", "&Import JSON...", "--", "&About Tarnwick..."}))
        << "another game's tab has none";
    menu->hide();
}

namespace {

// Ultima I's sample in a folder of its own, opened in a shown sheet.
struct SheetWithFile {
    QTemporaryDir Folder;
    ScriptedDialogs Dialogs;
    QString Path = QDir::toNativeSeparators(Folder.filePath("PLAYER1.U1"));
    CMainSheet Sheet;

    SheetWithFile() {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(UltimaIFile::Bytes());
        file.close();
        Sheet.show();
        // The sheet of an earlier test took the active window with it. On a real display the
        // window becomes active some time later, and a shortcut reaches only an active one.
        Sheet.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Sheet));
        EXPECT_TRUE(Sheet.OpenFile(Path));
    }
    QLineEdit* Edit(int id) const {
        return qobject_cast<QLineEdit*>(PageAt(Sheet, 0)->Control(id));
    }
    // Typed, and left in the field as a player does before reaching for Escape.
    void TypeStrength(const QString& text) const {
        QLineEdit* strength = Edit(UltimaIControl::Strength);
        strength->setFocus();
        strength->selectAll();
        QTest::keyClicks(strength, text);
    }
    quint16 SavedStrength() const {
        QFile file(Path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return UltimaIFile::LE16At(file.readAll(), 0x18);
    }
};

enum class WayOut { Escape, CloseBox, ExitButton, Shutdown, ExitShortcut };

void TakeWayOut(CMainSheet& sheet, WayOut way) {
    switch (way) {
    case WayOut::Escape: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &sheet, Qt::Key_Escape);
        break;
    }
    case WayOut::CloseBox:
        sheet.close();
        break;
    case WayOut::ExitButton:
        qobject_cast<QAbstractButton*>(
            PageAt(sheet, sheet.Tabs()->currentIndex())->Control(PageControl::Exit))
            ->click();
        break;
    case WayOut::Shutdown:
        Entry(sheet.TrayMenu(), "&Shutdown")->trigger();
        break;
    case WayOut::ExitShortcut: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &sheet, Qt::Key_Q, Qt::ControlModifier);
        break;
    }
    }
    QApplication::processEvents();
}

} // namespace

// Every way out asks once about changes not saved, naming the file; Save saves through the
// page, Discard drops them, Cancel stays. Without changes each ends at once.
TEST(CMainSheet, EveryWayOutAsksAboutChangesNotSaved) {
    struct Row {
        const char* Typed; // nullptr: nothing
        const char* Answer;
        bool Ends;
        quint16 Saved;
    };
    const Row rows[] = {
        {nullptr, nullptr, true, 31},
        {"31", nullptr, true, 31}, // typed back to the file's own
                                   // value: nothing to lose
        {"77", "Cancel", false, 31},
        {"77", "&Discard", true, 31},
        {"77", "&Save", true, 77},
        {"777", "&Save", false, 31}, // refused by the field's range: the exit stops there
    };
    const std::pair<WayOut, const char*> ways[] = {
        {WayOut::Escape, "Escape"},       {WayOut::CloseBox, "close box"},
        {WayOut::ExitButton, "Exit"},     {WayOut::Shutdown, "Shutdown"},
        {WayOut::ExitShortcut, "Ctrl+Q"},
    };
    for (const auto& [way, wayName] : ways) {
        for (const Row& row : rows) {
            SCOPED_TRACE(QStringLiteral("%1, typed %2, answered %3")
                             .arg(wayName, row.Typed ? row.Typed : "nothing",
                                  row.Answer ? row.Answer : "nothing")
                             .toStdString());
            SheetWithFile shown;
            QSignalSpy ended(&shown.Sheet, &QDialog::finished);
            if (row.Typed)
                shown.TypeStrength(row.Typed);
            if (row.Answer)
                shown.Dialogs.AskAnswers.enqueue(row.Answer);

            TakeWayOut(shown.Sheet, way);

            EXPECT_EQ(ended.count(), row.Ends ? 1 : 0);
            EXPECT_EQ(shown.SavedStrength(), row.Saved);
            if (!row.Answer) {
                EXPECT_TRUE(shown.Dialogs.Questions.isEmpty());
                continue;
            }
            ASSERT_EQ(shown.Dialogs.Questions.size(), 1);
            EXPECT_EQ(shown.Dialogs.Questions[0].Text, "Save changes to PLAYER1.U1 (Ultima I)?");
            EXPECT_EQ(shown.Dialogs.Questions[0].Buttons,
                      (QStringList{"&Save", "&Discard", "Cancel"}));
            EXPECT_EQ(shown.Sheet.isVisible(), !row.Ends);
        }
    }
}

// One question names every page with changes; Save saves each through its own Save, and a
// page with no file yet asks for one.
TEST(CMainSheet, OneQuestionNamesEveryPageWithChanges) {
    SheetWithFile shown;
    shown.TypeStrength("50");
    CEditorPage* second = PageAt(shown.Sheet, 1);
    shown.Sheet.Tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(second->Control(UltimaIIControl::Strength));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "12");
    const QString newFile = QDir::toNativeSeparators(shown.Folder.filePath("PLAYER"));
    shown.Dialogs.SaveAnswers.enqueue(newFile);
    shown.Dialogs.AskAnswers.enqueue("&Save");
    QSignalSpy ended(&shown.Sheet, &QDialog::finished);

    shown.Sheet.close();

    ASSERT_EQ(shown.Dialogs.Questions.size(), 1);
    EXPECT_EQ(shown.Dialogs.Questions[0].Text,
              "Save changes to PLAYER1.U1 (Ultima I) and a new saved game (Ultima II)?");
    EXPECT_EQ(shown.SavedStrength(), 50);
    EXPECT_TRUE(QFileInfo(newFile).isFile());
    EXPECT_EQ(ended.count(), 1);
}

// A copy the game does not read is warned of in full, above the status line, for as long as
// it is the tab's file; one button opens the copy the game reads.
TEST(CMainSheet, ACopyTheGameDoesNotReadIsWarnedOfWhileItIsOpen) {
    FolderTree files;
    const QString game = "GOG Games/Ultima 4/";
    files.Folder(game + "DOSBOX");
    files.Put(game + "dosboxULTIMA4.conf", "[autoexec]\r\n");
    files.Put(game + "dosboxULTIMA4_single.conf",
              "[autoexec]\r\nmount C \"..\"\r\nmount C \"..\\cloud_saves\" -t overlay\r\n");
    const QString beside =
        QDir::toNativeSeparators(files.Put(game + "PARTY.SAV", QByteArray(502, 0)));
    const QString live =
        QDir::toNativeSeparators(files.Put(game + "cloud_saves/PARTY.SAV", QByteArray(502, 1)));
    ScriptedDialogs dialogs;
    CMainSheet sheet;
    sheet.show();
    CMessageBar* bar = sheet.WarningBar();
    EXPECT_TRUE(bar->Text().isEmpty());

    ASSERT_TRUE(sheet.OpenFile(beside));
    const QString warning =
        "The game reads " + live + ", not this copy: changes saved here do not reach the game.";
    EXPECT_EQ(bar->Text(), warning);
    EXPECT_TRUE(bar->isVisible());
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return !label->pixmap().isNull();
    })) << "the warning sign, looked up only now";
    EXPECT_EQ(bar->ActionButton()->text(), "Open the copy the game reads");
    sheet.Tabs()->setCurrentIndex(0);
    EXPECT_FALSE(bar->isVisible()) << "another tab's file is not this one";
    sheet.Tabs()->setCurrentIndex(3);
    EXPECT_EQ(bar->Text(), warning);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(PageAt(sheet, 3)->Control(PageControl::Save)),
                      Qt::LeftButton);
    EXPECT_EQ(PageAt(sheet, 3)->GetStatusText(),
              beside + " successfully saved... The game reads " + live + ", not this copy.");
    EXPECT_EQ(bar->Text(), warning);

    bar->ActionButton()->click();
    EXPECT_EQ(PageAt(sheet, 3)->GetSavedGamePath(), live);
    EXPECT_FALSE(bar->isVisible());
}

// The menu bar reaches every command of the current tab by keyboard.
TEST(CMainSheet, TheMenuBarOffersTheTabsCommandsWithStandardKeys) {
    SheetWithFile shown;
    QMenuBar* bar = shown.Sheet.MenuBar();
    QStringList titles;
    for (const QAction* menu : bar->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Game", "&Help"}));
    const auto shortcutOf = [bar](const QString& text) {
        for (const QAction* menu : bar->actions())
            for (const QAction* action : menu->menu()->actions())
                if (action->text() == text)
                    return action->shortcut();
        return QKeySequence();
    };
    EXPECT_EQ(shortcutOf("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(shortcutOf("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(shortcutOf("&Reload"), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(shortcutOf("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(shortcutOf("Re&name Character..."), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(shortcutOf("&Help Contents"), QKeySequence(Qt::Key_F1));

    QWidget* field = shown.Edit(UltimaIControl::Strength);
    field->setFocus();
    shown.TypeStrength("66");
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shown.SavedStrength(), 66);
    QTest::keyClick(field, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(shown.Dialogs.OpenCalls.size(), 1) << "Ctrl+O opens the current tab's Open";
    QTest::keyClick(field, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(shown.Sheet.Tabs()->currentIndex(), 3);
    QAction* rename = nullptr;
    for (QAction* action : bar->actions()[1]->menu()->actions())
        rename = action;
    EXPECT_TRUE(rename->isEnabled()) << "Ultima IV shows one character at a time";
    shown.Sheet.Tabs()->setCurrentIndex(1);
    EXPECT_FALSE(rename->isEnabled()) << "Ultima II's name is an edit of its own";
}

// The Menu key and Shift+F10 open the current tab's menu at its tab, wherever the focus is.
TEST(CMainSheet, TheMenuKeyAndShiftF10OpenTheCurrentTabsMenu) {
    const QTemporaryDir folder;
    const GameFile game = GameFiles().back();
    const QString path = WriteGameFile(folder, game);
    CMainSheet sheet;
    sheet.show();
    sheet.activateWindow(); // keys reach the active window only
    QApplication::processEvents();
    ASSERT_TRUE(sheet.OpenFile(path));
    QTabBar* tabs = sheet.Tabs()->tabBar();
    const QRect tab = QRect(tabs->mapTo(&sheet, tabs->tabRect(game.Tab).topLeft()),
                            tabs->tabRect(game.Tab).size());

    for (const bool menuKey : {true, false}) {
        SCOPED_TRACE(menuKey ? "Menu key" : "Shift+F10");
        // On a real display the sheet is active again only some time after a menu closed,
        // and a shortcut reaches an active window only.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
        QWidget* focus = QApplication::focusWidget();
        if (menuKey) {
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  sheet.mapToGlobal(QPoint(1, 1)));
            QApplication::sendEvent(&sheet, &key);
        } else {
            QTest::keyClick(focus ? focus : &sheet, Qt::Key_F10, Qt::ShiftModifier);
        }
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(Texts(menu).contains(QDir::toNativeSeparators(path)))
            << "the current tab's recent saved games";
        EXPECT_EQ(sheet.Tabs()->currentIndex(), game.Tab);
        const QPoint at = sheet.mapFromGlobal(menu->pos());
        EXPECT_EQ(at.x(), tab.left());
        EXPECT_GE(at.y(), tab.top());
        menu->hide();
    }
}

// The saved game a tab saved last opens in one step, from the top of its recent files; a path
// with "&" or a tab shows as text, not as a mnemonic or a shortcut.
TEST(CMainSheet, TheLastSavedGameComesFirstAndPathsShowAsText) {
    const QTemporaryDir folder;
    const GameFile game = GameFiles().back();
    const QString saved = WriteGameFile(folder, {"SAVED & KEPT", game.Size, game.Tab});
    const QString tabbed = QDir::toNativeSeparators(folder.filePath("TAB\tBED"));
    const QString title = GameTable::Games()[size_t(game.Tab)].Title;
    RecentSavedGames(title).Add(saved);
    RecentSavedGames(title).Add(tabbed);
    ASSERT_TRUE(WriteSetting(title + " Saved Game Path", saved));
    CMainSheet sheet;
    sheet.show();

    QMenu* menu = RightClickTab(sheet, game.Tab);
    ASSERT_NE(menu, nullptr);
    const QStringList texts = Texts(menu);
    // The recent saved games follow the finder and a separator.
    const qsizetype first = texts.indexOf("&Find Saved Games...") + 2;
    ASSERT_GE(texts.size(), first + 2);
    EXPECT_EQ(texts[first], QString(saved).replace("&", "&&"));
    EXPECT_EQ(texts[first + 1], QString(tabbed).replace('\t', QChar(0x2409)));
    menu->hide();
}

namespace {

// An Ultima I saved game of the given strength at path, in the system's own separators.
QString WriteStrength(const QString& path, quint16 strength) {
    QByteArray bytes = UltimaIFile::Bytes();
    UltimaIFile::PutLE16(bytes, 0x18, strength);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QDir::toNativeSeparators(path);
}

QString ShownStrength(const CMainSheet& sheet) {
    return qobject_cast<QLineEdit*>(PageAt(sheet, 0)->Control(UltimaIControl::Strength))->text();
}

// A run of the program that ended with these files open, each in its tab.
void RunEndingWith(const QStringList& files) {
    CMainSheet sheet;
    sheet.show();
    for (const QString& file : files)
        EXPECT_TRUE(sheet.OpenFile(file));
}

// The sheet as the program starts it, with the files its command line names.
void Start(CMainSheet& sheet, const QStringList& files = {}) {
    sheet.show();
    sheet.OpenAtStart(files);
}

bool Reopens(const CMainSheet& sheet, int tab, const QString& path) {
    return QTest::qWaitFor([&] { return PageAt(sheet, tab)->GetSavedGamePath() == path; }, 20000);
}

QAction* ReopenEntry(const CMainSheet& sheet) {
    for (QAction* action : sheet.MenuBar()->actions().front()->menu()->actions())
        if (action->text() == "Reo&pen Saved Games at Start")
            return action;
    return nullptr;
}

// Two saved games open in their tabs when the program ended: Ultima I's and Ultima IV's.
struct EndedWithTwo {
    QTemporaryDir Folder;
    QString First = WriteStrength(Folder.filePath("PLAYER1.U1"), 31);
    QString Party = WriteGameFile(Folder, {"PARTY.SAV", 502, 3});

    EndedWithTwo() { RunEndingWith({First, Party}); }
};

} // namespace

// After a restart each tab opens again the saved game it had open, read as it is now.
TEST(CMainSheet, EachTabReopensItsSavedGameAsItIsNow) {
    const EndedWithTwo ended;
    WriteStrength(ended.First, 44); // played meanwhile
    CMainSheet sheet;
    Start(sheet);
    for (const auto& [tab, path] : {std::pair{0, ended.First}, std::pair{3, ended.Party}}) {
        EXPECT_TRUE(Reopens(sheet, tab, path)) << path.toStdString();
        EXPECT_EQ(PageAt(sheet, tab)->GetStatusText(), path + " successfully loaded!");
    }
    EXPECT_EQ(ShownStrength(sheet), "44");
    for (const int tab : {1, 2, 4})
        EXPECT_FALSE(PageAt(sheet, tab)->IsLoaded());
    EXPECT_TRUE(ReopenEntry(sheet)->isChecked());
}

// A saved game gone since is named on its tab; the others open.
TEST(CMainSheet, AReopenedSavedGameThatIsGoneIsNamedOnItsTab) {
    const EndedWithTwo ended;
    ASSERT_TRUE(QFile::remove(ended.First));
    CMainSheet sheet;
    Start(sheet);
    EXPECT_TRUE(Reopens(sheet, 3, ended.Party));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return PageAt(sheet, 0)->GetStatusText() ==
                   "File not reopened: " + ended.First + " cannot be found";
        },
        20000))
        << PageAt(sheet, 0)->GetStatusText().toStdString();
    EXPECT_FALSE(PageAt(sheet, 0)->IsLoaded());
}

// A file the command line names takes its tab; the other tabs reopen theirs. Turned off in the
// File menu, nothing reopens at the next start.
TEST(CMainSheet, TheCommandLineWinsAndReopeningCanBeTurnedOff) {
    const EndedWithTwo ended;
    const QString named = WriteStrength(ended.Folder.filePath("NAMED.U1"), 55);
    {
        CMainSheet sheet;
        Start(sheet, {named});
        EXPECT_TRUE(Reopens(sheet, 3, ended.Party));
        QTest::qWait(100);
        EXPECT_EQ(PageAt(sheet, 0)->GetSavedGamePath(), named);
        EXPECT_EQ(ShownStrength(sheet), "55");
        QAction* entry = ReopenEntry(sheet);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isCheckable());
        entry->trigger();
    }
    CMainSheet sheet;
    Start(sheet);
    EXPECT_FALSE(ReopenEntry(sheet)->isChecked());
    QTest::qWait(300);
    for (int tab = 0; tab < sheet.Tabs()->count(); ++tab) {
        EXPECT_FALSE(PageAt(sheet, tab)->IsLoaded());
        EXPECT_TRUE(PageAt(sheet, tab)->GetStatusText().startsWith(StringTable::Banner));
    }
}

// A disk that does not answer holds up neither the start nor the other tabs: the tab says what
// it waits for, and opens its file once the disk answers.
TEST(CMainSheet, ReopeningNeverWaitsOnTheDisk) {
    const EndedWithTwo ended;
    HeldFile held(ended.First);
    CMainSheet sheet;
    Start(sheet);
    EXPECT_TRUE(Reopens(sheet, 3, ended.Party));
    EXPECT_TRUE(held.StillHeld()) << "the start waited for the disk";
    EXPECT_EQ(PageAt(sheet, 0)->GetStatusText(), "Reopening " + ended.First + "...");
    held.Release();
    EXPECT_TRUE(Reopens(sheet, 0, ended.First));
}

// Files another start hands over bring the sheet forward and open as a drop does, asking before
// they replace changes not saved; never in the middle of a question of the window's own, but once
// it is answered.
TEST(CMainSheet, HandedOverFilesOpenOnceNoQuestionIsOpen) {
    SheetWithFile shown;
    const QString other = WriteStrength(shown.Folder.filePath("OTHER.U1"), 55);
    shown.Sheet.hide(); // as in the notification area
    shown.Sheet.OpenHandedOver({});
    EXPECT_TRUE(shown.Sheet.isVisible());
    EXPECT_EQ(PageAt(shown.Sheet, 0)->GetSavedGamePath(), shown.Path);

    shown.TypeStrength("77");
    shown.Dialogs.AskAnswers.enqueue("&Discard");
    shown.Sheet.hide();
    QString duringQuestion;
    QEventLoop program; // the program's own loop, and a question's inside it
    QTimer::singleShot(0, &program, [&] {
        QEventLoop question;
        QTimer::singleShot(0, &question, [&] { shown.Sheet.OpenHandedOver({other}); });
        QTimer::singleShot(300, &question, &QEventLoop::quit);
        question.exec();
        duringQuestion = PageAt(shown.Sheet, 0)->GetSavedGamePath();
        QObject::connect(PageAt(shown.Sheet, 0), &CEditorPage::FileChanged, &program,
                         &QEventLoop::quit);
        QTimer::singleShot(10000, &program, &QEventLoop::quit);
    });
    program.exec();
    EXPECT_TRUE(shown.Sheet.isVisible());
    EXPECT_EQ(duringQuestion, shown.Path);
    EXPECT_EQ(PageAt(shown.Sheet, 0)->GetSavedGamePath(), other);
    ASSERT_EQ(shown.Dialogs.Questions.size(), 1);
    EXPECT_EQ(shown.Dialogs.Questions[0].Text,
              "Save changes to PLAYER1.U1 (Ultima I) before opening OTHER.U1?");
    EXPECT_EQ(ShownStrength(shown.Sheet), "55");
}

#ifdef Q_OS_WIN
// Alt+Space: the window's system menu ends with a separator and the about entry, which opens the
// about box. Only the windows platform gives the sheet a window of the system's own; the other
// platforms skip.
TEST(CMainSheetWindowMenu, OffersTheAboutBoxAfterASeparator) {
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        GTEST_SKIP() << "the " << qPrintable(QGuiApplication::platformName())
                     << " platform gives the sheet no system menu";
    CMainSheet sheet;
    sheet.show();
    // Shown again, as after a stay in the notification area: still one entry.
    sheet.hide();
    sheet.show();
    const HWND window = reinterpret_cast<HWND>(sheet.winId());
    const HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    QStringList texts;
    for (int position = 0; position < count; ++position) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, UINT(position), text, 64, MF_BYPOSITION);
        texts << QString::fromWCharArray(text);
    }
    EXPECT_EQ(texts.count("&About Tarnwick..."), 1) << qPrintable(texts.join("|"));
    EXPECT_EQ(texts.last(), "&About Tarnwick...");
    EXPECT_TRUE(GetMenuState(menu, UINT(count - 2), MF_BYPOSITION) & MF_SEPARATOR);
    const UINT command = GetMenuItemID(menu, count - 1);
    EXPECT_LT(command, 0xF000u);
    EXPECT_EQ(command & 0xFu, 0u);

    QString opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = dialog->metaObject()->className();
            dialog->reject();
        }
    });
    closer.start(10);
    SendMessageW(window, WM_SYSCOMMAND, command, 0);
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return !opened.isEmpty(); }, 10000));
    EXPECT_EQ(opened, "CAboutDlg");
}
#endif
