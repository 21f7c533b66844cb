#pragma once

#include "pages/FoundSavedGame.h"
#include "pages/SavedGameFinder.h"
#include "pages/SavedGameKind.h"

#include <QDialog>

class CEditorPage;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;

// Every saved game of one tab's game found on this system, the copy the game reads first;
// the one chosen opens in the tab, or Browse... opens the tab's own Open dialog. The places and
// the search are worked out on a thread of their own, the list filling in when it is through;
// closing the dialog leaves the search to end by itself.
class CFindSavesDlg : public QDialog {
    Q_OBJECT

public:
    CFindSavesDlg(CEditorPage& page, SavedGameKind kind, SavedGameFinder::Places places,
                  QWidget* parent = nullptr);
    ~CFindSavesDlg() override;

    QTreeWidget* SavedGameList() const { return List; }
    QPushButton* OpenButton() const { return Open; }
    QPushButton* BrowseButton() const { return Browse; }
    QPushButton* CloseButton() const { return Close; }
    QLabel* State() const { return StateLine; }
    // Folds the places searched in and out.
    QToolButton* PlacesButton() const { return ShowPlaces; }
    QListWidget* PlacesList() const { return Places; }
    // True until the search is through.
    bool IsSearching() const { return Searching; }
    // The search, until it is through or the dialog closed.
    const SavedGameFinder* Search() const { return Finder; }

private:
    void OnFound();
    void OnOpen();
    void OnBrowse();

    CEditorPage& Page;
    QString Title;
    SavedGameFinder* Finder = nullptr;
    QList<FoundSavedGame> Found;
    bool Searching = true;
    QTreeWidget* List = nullptr;
    QPushButton* Open = nullptr;
    QPushButton* Browse = nullptr;
    QPushButton* Close = nullptr;
    QLabel* StateLine = nullptr;
    QToolButton* ShowPlaces = nullptr;
    QListWidget* Places = nullptr;
};
