#pragma once

#include <QDialog>
#include <QIcon>

class CEditorPage;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;

// The program's one window: a tab per game. Minimised, it leaves the screen
// for an icon in the notification area, where the desktop has one.
class CMainSheet : public QDialog {
    Q_OBJECT

public:
    explicit CMainSheet(QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return TabWidget; }
    // What the notification icon offers on a right click.
    QMenu* TrayMenu() const { return IconMenu; }
    // Null until the sheet first went to the notification area.
    QSystemTrayIcon* TrayIcon() const { return NotifyIcon; }

    void OnRestore();
    void OnShutdown();
    void OnAbout();
    // The versions kept of the current tab's file.
    void OnBackups();
    // Every saved game of the current tab's game found on this system.
    void OnFindSaves();

    // Opens a saved game in the tab of its game, told by the file's size; a file no game
    // writes opens nothing, and the first tab says why.
    bool OpenFile(const QString& path);

protected:
    void changeEvent(QEvent* event) override;
    // Qt offers no window menu to put "About" into: any right click on the sheet
    // that no control claims (the tab bar above all) offers it instead.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Files dropped anywhere on the sheet, an edit included, are saved games to open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddPage(CEditorPage* page);
    CEditorPage* Page(int index) const;
    // The right-click menu for the page's tab: its backups, its recent saved games, About.
    void FillSheetMenu(CEditorPage* page);
    void OnMinimised();
    void OnRestored();

    QIcon SheetIcon;
    QTabWidget* TabWidget = nullptr;
    QMenu* IconMenu = nullptr;
    QMenu* SheetMenu = nullptr;
    QSystemTrayIcon* NotifyIcon = nullptr;
};
