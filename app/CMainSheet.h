#pragma once

#include <QDialog>
#include <QIcon>

class CEditorPage;
class CMessageBar;
class KnownFiles;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QSystemTrayIcon;
class QTabWidget;
class ReopenAtStart;

// The program's one window: a tab per game. Minimised, it leaves the screen
// for an icon in the notification area, where the desktop has one.
class CMainSheet : public QDialog {
    Q_OBJECT

public:
    explicit CMainSheet(QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return TabWidget; }
    QMenuBar* MenuBar() const { return Menus; }
    // The current page's warning that its file is not the copy its game reads.
    CMessageBar* WarningBar() const { return Warning; }
    // The rest of the current page's status, below the tabs while its line cannot hold it all.
    QLabel* StatusContinued() const { return StatusMore; }
    // What the notification icon offers on a right click.
    QMenu* TrayMenu() const { return IconMenu; }
    // Null until the sheet first went to the notification area.
    QSystemTrayIcon* TrayIcon() const { return NotifyIcon; }

    void OnRestore();
    void OnShutdown();
    void OnAbout();
    // The help, at the page of the current tab's game.
    void OnHelp();
    // The versions kept of the current tab's file.
    void OnBackups();
    // Every saved game of the current tab's game found on this system.
    void OnFindSaves();

    // Opens a saved game in the tab of its game, told by the file's size; a file no game
    // writes opens nothing, and the first tab says why.
    bool OpenFile(const QString& path);
    // The program's start: the files named on its command line, then in each other tab the
    // saved game it had open when the program last ended, unless the player turned that off.
    void OpenAtStart(const QStringList& files);
    // Files another start of the program handed over: the sheet comes to the front and opens
    // them, once no question or dialog of its own is open; none: it only comes to the front.
    void OpenHandedOver(const QStringList& files);

    // Escape, the close box and Shutdown end here; with changes not saved, only after the
    // player said what becomes of them.
    void reject() override;
    // Asks once about every page with changes not saved: saves them, drops them, or stays.
    // True when the program may end.
    bool ConfirmUnsavedChanges();

protected:
    void changeEvent(QEvent* event) override;
#ifdef Q_OS_WIN
    // Windows gives the sheet a system menu (Alt+Space); the about box is offered there too.
    void showEvent(QShowEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif
    // Qt offers no window menu to put "About" into: any right click on the sheet
    // that no control claims (the tab bar above all) offers it instead.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Files dropped anywhere on the sheet, an edit included, are saved games to open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddPage(CEditorPage* page);
    CEditorPage* Page(int index) const;
    CEditorPage* CurrentPage() const;
    void CreateMenus();
    // An action of the menu bar that runs a command of the current page.
    QAction* PageAction(QMenu* menu, const QString& text, const QKeySequence& shortcut,
                        void (CEditorPage::*command)());
    // The right-click menu for the page's tab: its backups, its recent saved games, About.
    void FillSheetMenu(CEditorPage* page);
    // The page's recent saved games, the one it saved last first; each opens in its tab.
    void AddRecentEntries(QMenu* menu, CEditorPage* page);
    void ShowTabMenuAtTab();
    // Undo and Redo name what they would do; a tab with changes not saved is marked.
    void ShowEditState();
    void NoteTypedValue();
    void ShowWarningOfCurrentPage();
    void ShowStatusRestOfCurrentPage();
    void OnMinimised();
    void OnRestored();

    QIcon SheetIcon;
    QMenuBar* Menus = nullptr;
    QTabWidget* TabWidget = nullptr;
    CMessageBar* Warning = nullptr;
    QLabel* StatusMore = nullptr;
    QAction* BackupsAction = nullptr;
    QAction* ExportJsonAction = nullptr;
    QAction* ImportJsonAction = nullptr;
    QAction* FindSavesAction = nullptr;
    QAction* AboutAction = nullptr;
    QAction* RenameAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* ChangesAction = nullptr;
    QAction* MaxAction = nullptr;
    QAction* FillAction = nullptr;
    QAction* ReopenAction = nullptr;
    QMenu* RecentMenu = nullptr;
    KnownFiles* RecentFiles = nullptr; // whether each recent saved game is still there
    ReopenAtStart* Reopening = nullptr;
    QMenu* IconMenu = nullptr;
    QMenu* SheetMenu = nullptr;
    QSystemTrayIcon* NotifyIcon = nullptr;
};
