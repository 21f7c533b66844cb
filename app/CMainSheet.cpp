#include "app/CMainSheet.h"

#include "app/AfterNestedLoops.h"
#include "app/CAboutDlg.h"
#include "app/CHelpWindow.h"
#include "app/GameTable.h"
#include "app/ReopenAtStart.h"
#include "pages/CBackupsDlg.h"
#include "pages/CEditorPage.h"
#include "pages/CFindSavesDlg.h"
#include "pages/KnownFiles.h"
#include "pages/RecentSavedGames.h"
#include "pages/StringTable.h"
#include "platform/DialogSeam.h"
#include "platform/MessageBar.h"
#include "platform/PathProblem.h"
#include "platform/SettingsStore.h"
#include "platform/StatusLine.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Menu 143.
const char* const RestoreEntry = "&Restore";
const char* const ShutdownEntry = "&Shutdown";
const char* const HelpEntry = "&Help...";
const char* const BackupsEntry = "&Backups...";
const char* const FindSavesEntry = "&Find Saved Games...";
const char* const ReopenEntry = "Reo&pen Saved Games at Start";
const char* const NoSavedGameOffer = " - no saved game yet: File, Find Saved Games...";
const char* const OpenTheCopyTheGameReads = "Open the copy the game reads";

// A path in a menu is text: "&" would make a mnemonic and a tab would start a shortcut's
// column, so they are shown as themselves.
QString MenuText(QString path) {
    path.replace('&', QStringLiteral("&&"));
    for (QChar& c : path)
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode()); // the control character's picture
    return path;
}

// "A", "A and B", "A, B and C".
QString Enumeration(const QStringList& items) {
    if (items.size() < 2)
        return items.value(0);
    return QStringLiteral("%1 and %2").arg(items.mid(0, items.size() - 1).join(", "), items.last());
}

#ifdef Q_OS_WIN
// The about box's command in the system menu: below 0xF000, where the system's own commands
// begin, with the four low bits clear, which the system keeps for itself.
constexpr UINT SystemMenuAbout = 16;
#endif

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
    Reopening = new ReopenAtStart(this);
    for (const GameTable::Game& game : GameTable::Games())
        AddPage(game.MakePage());
    Warning = new CMessageBar(this);
    connect(Warning, &CMessageBar::ActionPressed, this, [this] {
        if (CEditorPage* page = CurrentPage())
            page->OpenTheCopyTheGameReads();
    });
    connect(TabWidget, &QTabWidget::currentChanged, this, &CMainSheet::ShowWarningOfCurrentPage);
    // Right under the page, whose status line ends it.
    StatusMore = new QLabel(this);
    StatusMore->setTextFormat(Qt::PlainText);
    StatusMore->setWordWrap(true);
    StatusMore->hide();
    connect(TabWidget, &QTabWidget::currentChanged, this, &CMainSheet::ShowStatusRestOfCurrentPage);
    // No button row: every page has its own Save and Exit, and Escape or the close box end the
    // sheet. The menu bar, the rest of a long status and a warning add to the pages' height.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabWidget);
    layout->addWidget(StatusMore);
    layout->addWidget(Warning);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SheetMenu = new QMenu(this);
    RecentFiles = new KnownFiles(this);
    // A check that comes back while a menu is open greys its entry there and then.
    connect(RecentFiles, &KnownFiles::Learnt, this, [this](const QString& path) {
        for (QMenu* menu : {SheetMenu, RecentMenu})
            for (QAction* entry : menu->actions())
                if (entry->data().toString() == path)
                    entry->setEnabled(RecentFiles->MayExist(path));
    });
    CreateMenus();
    layout->setMenuBar(Menus);

    IconMenu = new QMenu(this);
    connect(IconMenu->addAction(RestoreEntry), &QAction::triggered, this, &CMainSheet::OnRestore);
    connect(IconMenu->addAction(ShutdownEntry), &QAction::triggered, this, &CMainSheet::OnShutdown);
    IconMenu->addSeparator();
    connect(IconMenu->addAction(StringTable::AboutEntry), &QAction::triggered, this,
            &CMainSheet::OnAbout);
    connect(IconMenu->addAction(HelpEntry), &QAction::triggered, this,
            [this] { CHelpWindow::ShowTopic(this, CHelpWindow::StartTopic()); });

    // The player hears once why nothing will be remembered.
    if (const QString problem = SettingsStoreProblem(); !problem.isEmpty())
        Page(0)->ShowStatus(problem);

    // An edit would take a dropped file's name as text: the sheet looks at drops first.
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

void CMainSheet::AddPage(CEditorPage* page) {
    TabWidget->addTab(page, page->Title());
    // The program's one loop ends with the sheet, with the exit code 0 that Exit gives.
    page->SetExitRequest([this] { reject(); });
    // A page knows its own game's sizes only; the sheet knows which tab takes any other.
    page->SetOtherTabs({[](qint64 size) {
                            const int index = GameTable::IndexOfSize(size);
                            return index < 0 ? QString() : GameTable::Games()[size_t(index)].Title;
                        },
                        [this](const QString& path) { OpenFile(path); }});
    // A change may say otherwise of the copy too: a roster's empty slot named.
    for (auto signal : {&CEditorPage::FileChanged, &CEditorPage::Edited})
        connect(page, signal, this, [this, page] {
            if (page == CurrentPage())
                ShowWarningOfCurrentPage();
        });
    connect(page, &CEditorPage::Edited, this, &CMainSheet::ShowEditState);
    Reopening->Follow(page);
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

CEditorPage* CMainSheet::CurrentPage() const {
    return Page(TabWidget->currentIndex());
}

QAction* CMainSheet::PageAction(QMenu* menu, const QString& text, const QKeySequence& shortcut,
                                void (CEditorPage::*command)()) {
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, command] {
        if (CEditorPage* page = CurrentPage())
            (page->*command)();
    });
    return action;
}

void CMainSheet::CreateMenus() {
    Menus = new QMenuBar(this);
    QMenu* file = Menus->addMenu(QStringLiteral("&File"));
    PageAction(file, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
               &CEditorPage::OnOpen);
    PageAction(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
               &CEditorPage::OnSave);
    PageAction(file, QStringLiteral("&Reload"), Qt::Key_F5, &CEditorPage::OnReload);
    file->addSeparator();
    RecentMenu = file->addMenu(QStringLiteral("Open Rece&nt"));
    connect(RecentMenu, &QMenu::aboutToShow, this, [this] {
        RecentMenu->clear();
        AddRecentEntries(RecentMenu, CurrentPage());
        if (RecentMenu->isEmpty())
            RecentMenu->addAction(QStringLiteral("(none yet)"))->setEnabled(false);
    });
    FindSavesAction = file->addAction(FindSavesEntry);
    connect(FindSavesAction, &QAction::triggered, this, &CMainSheet::OnFindSaves);
    BackupsAction = file->addAction(BackupsEntry);
    connect(BackupsAction, &QAction::triggered, this, &CMainSheet::OnBackups);
    file->addSeparator();
    ExportJsonAction = PageAction(file, QStringLiteral("&Export as JSON..."), QKeySequence(),
                                  &CEditorPage::OnExportJson);
    ImportJsonAction = PageAction(file, QStringLiteral("&Import JSON..."), QKeySequence(),
                                  &CEditorPage::OnImportJson);
    file->addSeparator();
    ReopenAction = file->addAction(ReopenEntry);
    ReopenAction->setCheckable(true);
    ReopenAction->setChecked(ReopenAtStart::IsOn());
    connect(ReopenAction, &QAction::toggled, this, &ReopenAtStart::TurnOn);
    file->addSeparator();
    PageAction(file, QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
               &CEditorPage::OnExit);

    QMenu* edit = Menus->addMenu(QStringLiteral("&Edit"));
    connect(edit, &QMenu::aboutToShow, this, &CMainSheet::NoteTypedValue);
    UndoAction = PageAction(edit, {}, QKeySequence::Undo, &CEditorPage::OnUndo);
    RedoAction = PageAction(edit, {}, QKeySequence::Redo, &CEditorPage::OnRedo);
    // Ctrl+Shift+Z and Ctrl+Y both, whichever one the system's own list leaves out.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redoKeys.contains(key))
            redoKeys << key;
    RedoAction->setShortcuts(redoKeys);
    ChangesAction =
        PageAction(edit, QStringLiteral("&Changes..."), QKeySequence(), &CEditorPage::OnChanges);
    edit->addSeparator();
    MaxAction = PageAction(edit, QStringLiteral("&Max This Character"), QKeySequence(),
                           &CEditorPage::OnMaxCharacter);
    FillAction = PageAction(edit, QStringLiteral("Fill &Stores"), QKeySequence(),
                            &CEditorPage::OnFillStores);
    edit->addSeparator();
    RenameAction = PageAction(edit, QStringLiteral("Re&name Character..."), Qt::Key_F2,
                              &CEditorPage::OnRenameCharacter);

    QMenu* game = Menus->addMenu(QStringLiteral("&Game"));
    PageAction(game, QStringLiteral("&Launch"), QKeySequence(), &CEditorPage::OnLaunch);
    PageAction(game, QStringLiteral("Set &Exe..."), QKeySequence(), &CEditorPage::OnSetExe);
    game->addSeparator();
    for (int tab = 0; tab < TabWidget->count(); ++tab) {
        // Numbered as their keys: "Ultima I" to "Ultima V" share every letter but I and V.
        QAction* show =
            game->addAction(QStringLiteral("&%1 %2").arg(tab + 1).arg(TabWidget->tabText(tab)));
        show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab)));
        connect(show, &QAction::triggered, this, [this, tab] { TabWidget->setCurrentIndex(tab); });
    }

    QMenu* help = Menus->addMenu(QStringLiteral("&Help"));
    QAction* contents = help->addAction(QStringLiteral("&Help Contents"));
    contents->setShortcut(Qt::Key_F1);
    connect(contents, &QAction::triggered, this, &CMainSheet::OnHelp);
    AboutAction = help->addAction(StringTable::AboutEntry);
    // A Mac user looks for "About" in the application menu; the role puts it there.
    AboutAction->setMenuRole(QAction::AboutRole);
    connect(AboutAction, &QAction::triggered, this, &CMainSheet::OnAbout);

    auto updateRename = [this] {
        const CEditorPage* page = CurrentPage();
        RenameAction->setEnabled(page && page->CanRenameCharacter());
    };
    connect(TabWidget, &QTabWidget::currentChanged, this, updateRename);
    updateRename();
    connect(TabWidget, &QTabWidget::currentChanged, this, &CMainSheet::ShowEditState);
    ShowEditState();

    // Shift+F10 is the other key for a context menu, where the system does not make it one.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, &CMainSheet::ShowTabMenuAtTab);
}

void CMainSheet::reject() {
    if (!ConfirmUnsavedChanges())
        return;
    if (NotifyIcon)
        NotifyIcon->hide();
    QDialog::reject();
}

bool CMainSheet::ConfirmUnsavedChanges() {
    QList<CEditorPage*> unsaved;
    QStringList names;
    for (int tab = 0; tab < TabWidget->count(); ++tab) {
        if (CEditorPage* page = Page(tab); page->HasUnsavedChanges()) {
            unsaved << page;
            names << page->UnsavedName();
        }
    }
    if (unsaved.isEmpty())
        return true;
    // The player sees the pages asked about, even when the question came from the tray.
    if (!isVisible() || isMinimized())
        OnRestore();
    const int answer = Dialogs().Ask(
        this, QStringLiteral("Save changes to %1?").arg(Enumeration(names)),
        {QStringLiteral("&Save"), QStringLiteral("&Discard"), QStringLiteral("Cancel")});
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;
    for (CEditorPage* page : unsaved) {
        // A page that cannot save (a refused value, no file chosen) is left showing why.
        TabWidget->setCurrentWidget(page);
        if (!page->Save())
            return false;
    }
    return true;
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
        Reopening->Forget(Page(tab));
        TabWidget->setCurrentIndex(tab);
        Page(tab)->OpenPath(file.absoluteFilePath());
        return true;
    }
    const QString why = !file.isFile() ? PathProblem(path)
                                       : QStringLiteral("%1 has %2 bytes, no saved game of "
                                                        "%3 has that size")
                                             .arg(file.fileName())
                                             .arg(file.size())
                                             .arg(GameTable::Range());
    CEditorPage* first = Page(0);
    // The tab that says why keeps saying it.
    Reopening->Forget(first);
    first->EnsureBuilt();
    first->ShowStatus(first->GetProfile().LoadFailText + ": " + why);
    TabWidget->setCurrentIndex(0);
    return false;
}

void CMainSheet::OpenAtStart(const QStringList& files) {
    for (const QString& file : files)
        OpenFile(file);
    for (int tab = 0; tab < TabWidget->count(); ++tab)
        Reopening->Reopen(Page(tab));
}

void CMainSheet::OpenHandedOver(const QStringList& files) {
    // The player started Tarnwick again and looks for it, even in the notification area.
    OnRestore();
    RunAfterNestedLoops(this, [this, files] {
        for (const QString& file : files)
            OpenFile(file);
    });
}

bool CMainSheet::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A page makes its controls when first shown; its status line is followed from then on.
    if (type == QEvent::Show)
        if (auto* line = qobject_cast<CStatusLine*>(watched); line && isAncestorOf(line))
            connect(line, &CStatusLine::RestChanged, this, &CMainSheet::ShowStatusRestOfCurrentPage,
                    Qt::UniqueConnection);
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
    reject();
}

void CMainSheet::OnHelp() {
    // The help's pages of the games are named as the tabs are numbered.
    CHelpWindow::ShowTopic(this, QStringLiteral("ultima%1").arg(TabWidget->currentIndex() + 1));
}

void CMainSheet::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

#ifdef Q_OS_WIN
void CMainSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the windows platform gives the sheet a window of the system's own, with its menu.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    // Once per window: the sheet is shown again after each stay in the notification area.
    if (!menu || GetMenuState(menu, SystemMenuAbout, MF_BYCOMMAND) != UINT(-1))
        return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    const QString text = StringTable::AboutEntry;
    AppendMenuW(menu, MF_STRING, SystemMenuAbout, reinterpret_cast<const wchar_t*>(text.utf16()));
}

bool CMainSheet::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const auto* msg = static_cast<const MSG*>(message);
    if (eventType == "windows_generic_MSG" && msg->message == WM_SYSCOMMAND &&
        (msg->wParam & 0xFFF0) == SystemMenuAbout) {
        // After the system's menu handling has returned, not inside it.
        QMetaObject::invokeMethod(this, &CMainSheet::OnAbout, Qt::QueuedConnection);
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#endif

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
    // The Menu key speaks of the current tab; its position is the focused control's.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        ShowTabMenuAtTab();
        return;
    }
    // "Backups..." and the recent saved games are the clicked tab's.
    QTabBar* bar = TabWidget->tabBar();
    if (const int tab = bar->tabAt(bar->mapFromGlobal(event->globalPos())); tab >= 0)
        TabWidget->setCurrentIndex(tab);
    FillSheetMenu(CurrentPage());
    SheetMenu->popup(event->globalPos());
}

void CMainSheet::ShowTabMenuAtTab() {
    QTabBar* bar = TabWidget->tabBar();
    FillSheetMenu(CurrentPage());
    SheetMenu->popup(bar->mapToGlobal(bar->tabRect(bar->currentIndex()).bottomLeft()));
}

void CMainSheet::ShowEditState() {
    for (int tab = 0; tab < TabWidget->count(); ++tab) {
        const CEditorPage* page = Page(tab);
        TabWidget->setTabText(tab, page->PendingChanges().isEmpty() ? page->Title()
                                                                    : page->Title() + " *");
    }
    const CEditorPage* page = CurrentPage();
    const bool canUndo = page && page->CanUndo();
    const bool canRedo = page && page->CanRedo();
    UndoAction->setEnabled(canUndo);
    UndoAction->setText(canUndo ? QStringLiteral("&Undo %1").arg(MenuText(page->UndoName()))
                                : QStringLiteral("&Undo"));
    RedoAction->setEnabled(canRedo);
    RedoAction->setText(canRedo ? QStringLiteral("&Redo %1").arg(MenuText(page->RedoName()))
                                : QStringLiteral("&Redo"));
}

void CMainSheet::NoteTypedValue() {
    // Undo then names, and takes back, what the field holds typed but not yet left.
    if (CEditorPage* page = CurrentPage())
        page->NoteTypedValue();
}

void CMainSheet::FillSheetMenu(CEditorPage* page) {
    NoteTypedValue();
    SheetMenu->clear();
    SheetMenu->addAction(UndoAction);
    SheetMenu->addAction(RedoAction);
    SheetMenu->addAction(ChangesAction);
    SheetMenu->addSeparator();
    SheetMenu->addAction(MaxAction);
    SheetMenu->addAction(FillAction);
    SheetMenu->addSeparator();
    SheetMenu->addAction(BackupsAction);
    SheetMenu->addAction(FindSavesAction);
    SheetMenu->addSeparator();
    AddRecentEntries(SheetMenu, page);
    if (!SheetMenu->actions().last()->isSeparator())
        SheetMenu->addSeparator();
    SheetMenu->addAction(ExportJsonAction);
    SheetMenu->addAction(ImportJsonAction);
    SheetMenu->addSeparator();
    SheetMenu->addAction(AboutAction);
}

void CMainSheet::AddRecentEntries(QMenu* menu, CEditorPage* page) {
    if (!page)
        return;
    QStringList recent = RecentSavedGames(page->Title()).Paths();
    // The saved game the page saved last opens in one step, from the top of the list.
    if (QString remembered;
        ReadSetting(page->GetProfile().SavedGamePathValue, remembered) && !remembered.isEmpty()) {
        recent.removeAll(remembered);
        recent.prepend(remembered);
    }
    // A file gone since stays in the list, greyed, so the player sees what became of it. The
    // menu shows what is known; a disk that no longer answers must not hold it up.
    for (const QString& path : recent) {
        QAction* entry = menu->addAction(MenuText(path));
        entry->setData(path);
        entry->setEnabled(RecentFiles->MayExist(path));
        connect(entry, &QAction::triggered, page, [page, path] { page->OpenPath(path); });
    }
    RecentFiles->Refresh(recent);
}

void CMainSheet::ShowWarningOfCurrentPage() {
    const CEditorPage* page = CurrentPage();
    if (!page)
        return;
    const SavedGameSession::CopyWarning warning = page->CopyWarning();
    const QString action = warning.Action.isEmpty() ? OpenTheCopyTheGameReads : warning.Action;
    Warning->Show(warning.Text, warning.PathTheGameReads.isEmpty() ? QString() : action);
}

void CMainSheet::ShowStatusRestOfCurrentPage() {
    const CEditorPage* page = CurrentPage();
    const CStatusLine* line = page ? page->findChild<CStatusLine*>() : nullptr;
    const QString rest = line ? line->Rest() : QString();
    if (line) // lined up with the status line's own text
        StatusMore->setIndent(line->mapTo(this, QPoint()).x() - layout()->contentsMargins().left());
    StatusMore->setText(rest);
    StatusMore->setVisible(!rest.isEmpty());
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
