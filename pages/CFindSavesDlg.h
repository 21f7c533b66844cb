#pragma once

#include "pages/FoundSavedGame.h"
#include "pages/SavedGameKind.h"
#include "pages/SavedGamePlaces.h"

#include <QDialog>

class CEditorPage;
class QLabel;
class QPushButton;
class QTreeWidget;
class SavedGameFinder;

// Every saved game of one tab's game found on this system, the copy the game reads first;
// the one chosen opens in the tab. The search runs on its own thread, the list filling in
// when it is through.
class CFindSavesDlg : public QDialog {
    Q_OBJECT

public:
    CFindSavesDlg(CEditorPage& page, SavedGameKind kind, QList<SearchPlace> places,
                  QWidget* parent = nullptr);

    QTreeWidget* SavedGameList() const { return List; }
    QPushButton* OpenButton() const { return Open; }
    QLabel* State() const { return StateLine; }
    // True until the search is through.
    bool IsSearching() const { return Searching; }

private:
    void OnFound();
    void OnOpen();

    CEditorPage& Page;
    QString Title;
    SavedGameFinder* Finder = nullptr;
    QList<FoundSavedGame> Found;
    bool Searching = true;
    QTreeWidget* List = nullptr;
    QPushButton* Open = nullptr;
    QLabel* StateLine = nullptr;
};
