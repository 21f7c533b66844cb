#include "app/CMainSheet.h"

#include "app/CAboutDlg.h"
#include "app/GameTable.h"
#include "pages/CBackupsDlg.h"
#include "pages/CEditorPage.h"
#include "pages/CFindSavesDlg.h"
#include "pages/RecentSavedGames.h"
#include "pages/StringTable.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#ifdef Q_OS_MACOS
#include <QMenuBar>
#endif

namespace {

// Menu 143.
const char* const RestoreEntry = "&Restore";
const char* const ShutdownEntry = "&Shutdown";
const char* const HelpEntry = "&Help...";
const char* const BackupsEntry = "Backups...";
const char* const FindSavesEntry = "Find Saved Games...";
const char* const NoSavedGameOffer =
    " - no saved game yet: right-click the tab, Find Saved Games...";

const char* const ProfileSection = "StartUp";
const char* const ProfileEntry = "StartOnTaskBar";

QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace

CMainSheet::CMainSheet(QWidget* parent) : QDialog(parent) {
    SheetIcon = QIcon(QStringLiteral(":/res/tarnwick-icon.png"));
    setWindowTitle(StringTable::SheetCaption);
    setWindowIcon(SheetIcon);
    // A dialog has no minimise button of its own; the sheet needs one to reach the tray.
    // It keeps its size, so it offers no maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    TabWidget = new QTabWidget(this);
    for (const GameTable::Game& game : GameTable::Games())
        AddPage(game.MakePage());
    // No button row: every page has its own Save and Exit, and Escape or the
    // close box end the sheet.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabWidget);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    IconMenu = new QMenu(this);
    connect(IconMenu->addAction(RestoreEntry), &QAction::triggered, this, &CMainSheet::OnRestore);
    connect(IconMenu->addAction(ShutdownEntry), &QAction::triggered, this, &CMainSheet::OnShutdown);
    IconMenu->addSeparator();
    connect(IconMenu->addAction(StringTable::AboutEntry), &QAction::triggered, this,
            &CMainSheet::OnAbout);
    IconMenu->addAction(HelpEntry); // there is no help to open: the entry does nothing

    SheetMenu = new QMenu(this);

#ifdef Q_OS_MACOS
    // A Mac user looks for "About" in the application menu; the role puts it there.
    auto* menuBar = new QMenuBar(this);
    QAction* about = menuBar->addMenu(QStringLiteral("&Help"))->addAction(StringTable::AboutEntry);
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &CMainSheet::OnAbout);
#endif

    // The player hears once why nothing will be remembered.
    if (const QString problem = SettingsStoreProblem(); !problem.isEmpty())
        Page(0)->ShowStatus(problem);

    // An edit would take a dropped file's name as text: the sheet looks at drops first.
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

void CMainSheet::AddPage(CEditorPage* page) {
    TabWidget->addTab(page, page->Title());
    // A page knows its own game only; the sheet names them all. A game with no saved game
    // remembered points the player at the finder.
    QString remembered;
    const bool known = ReadSetting(page->GetProfile().SavedGamePathValue, remembered);
    page->ShowStatus(QStringLiteral("%1 for %2%3")
                         .arg(StringTable::Banner, GameTable::Range(),
                              known ? QString() : QString(NoSavedGameOffer)));
}

CEditorPage* CMainSheet::Page(int index) const {
    return qobject_cast<CEditorPage*>(TabWidget->widget(index));
}

void CMainSheet::OnBackups() {
    if (CEditorPage* page = Page(TabWidget->currentIndex())) {
        CBackupsDlg backups(*page, this);
        backups.exec();
    }
}

void CMainSheet::OnFindSaves() {
    const int tab = TabWidget->currentIndex();
    if (CEditorPage* page = Page(tab)) {
        // Even where the places are is asked of disks, some of which may not answer.
        CFindSavesDlg finder(
            *page, GameTable::SavedGamesOf(GameTable::Games()[tab]),
            [] { return SavedGamePlaces(SearchRoots::OfThisSystem()); }, this);
        finder.exec();
    }
}

bool CMainSheet::OpenFile(const QString& path) {
    const QFileInfo file(path);
    // The tabs are the table's games, in its order.
    if (const int tab = file.isFile() ? GameTable::IndexOfSize(file.size()) : -1; tab >= 0) {
        TabWidget->setCurrentIndex(tab);
        Page(tab)->OpenPath(file.absoluteFilePath());
        return true;
    }
    const QString why = !file.exists()   ? QStringLiteral("%1 cannot be found").arg(path)
                        : !file.isFile() ? QStringLiteral("%1 is not a file").arg(path)
                                         : QStringLiteral("%1 has %2 bytes, no saved game of "
                                                          "%3 has that size")
                                               .arg(file.fileName())
                                               .arg(file.size())
                                               .arg(GameTable::Range());
    CEditorPage* first = Page(0);
    first->EnsureBuilt();
    first->ShowStatus(first->GetProfile().LoadFailText + ": " + why);
    TabWidget->setCurrentIndex(0);
    return false;
}

bool CMainSheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = DroppedFiles(drop->mimeData());
    if (!widget || (widget != this && !isAncestorOf(widget)) || files.isEmpty())
        return QDialog::eventFilter(watched, event);
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        activateWindow();
        for (const QString& file : files)
            OpenFile(file);
    }
    return true;
}

void CMainSheet::OnRestore() {
    showNormal();
    raise();
    activateWindow();
}

void CMainSheet::OnShutdown() {
    if (NotifyIcon)
        NotifyIcon->hide();
    reject();
}

void CMainSheet::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CMainSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    const bool is = windowState() & Qt::WindowMinimized;
    if (is && !was)
        OnMinimised();
    else if (was && !is)
        OnRestored();
}

void CMainSheet::contextMenuEvent(QContextMenuEvent* event) {
    // "Backups..." and the recent saved games are the clicked tab's.
    QTabBar* bar = TabWidget->tabBar();
    if (const int tab = bar->tabAt(bar->mapFromGlobal(event->globalPos())); tab >= 0)
        TabWidget->setCurrentIndex(tab);
    FillSheetMenu(Page(TabWidget->currentIndex()));
    SheetMenu->popup(event->globalPos());
}

void CMainSheet::FillSheetMenu(CEditorPage* page) {
    SheetMenu->clear();
    connect(SheetMenu->addAction(BackupsEntry), &QAction::triggered, this, &CMainSheet::OnBackups);
    connect(SheetMenu->addAction(FindSavesEntry), &QAction::triggered, this,
            &CMainSheet::OnFindSaves);
    SheetMenu->addSeparator();
    // A file gone since stays in the list, greyed, so the player sees what became of it.
    const QStringList recent = page ? RecentSavedGames(page->Title()).Paths() : QStringList();
    for (const QString& path : recent) {
        QAction* entry = SheetMenu->addAction(QString(path).replace('&', "&&"));
        entry->setEnabled(QFileInfo(path).isFile());
        connect(entry, &QAction::triggered, page, [page, path] { page->OpenPath(path); });
    }
    if (!recent.isEmpty())
        SheetMenu->addSeparator();
    connect(SheetMenu->addAction(StringTable::AboutEntry), &QAction::triggered, this,
            &CMainSheet::OnAbout);
}

void CMainSheet::OnMinimised() {
    WriteProfileInt(ProfileSection, ProfileEntry, 1);
    // Without a notification area a hidden sheet could never be brought back:
    // it stays an ordinary minimised window.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!NotifyIcon) {
        NotifyIcon = new QSystemTrayIcon(SheetIcon, this);
        NotifyIcon->setToolTip(StringTable::SheetCaption);
        NotifyIcon->setContextMenu(IconMenu);
        connect(NotifyIcon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::DoubleClick)
                        OnRestore();
                });
    }
    NotifyIcon->show();
    // Hidden once the state change is through; some window systems bring back
    // a window hidden in the middle of minimising it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isMinimized())
                hide();
        },
        Qt::QueuedConnection);
}

void CMainSheet::OnRestored() {
    if (NotifyIcon)
        NotifyIcon->hide();
    WriteProfileInt(ProfileSection, ProfileEntry, 0);
}
