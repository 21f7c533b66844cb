#pragma once

#include "pages/FolderListings.h"
#include "pages/FoundSavedGame.h"
#include "pages/SavedGameKind.h"
#include "pages/SavedGamePlaces.h"

#include <QList>
#include <QThread>

#include <functional>

// Searches the places for a game's saved games: the copies games read first, then newest
// first, files of a size the game never writes last. A folder reached twice (a link making a loop)
// is searched once, and a folder that cannot be read is passed over. stop is asked before each
// folder. Each folder is listed once, through list, however many saved games it leads to.
QList<FoundSavedGame> FindSavedGames(const SavedGameKind& kind, const QList<SearchPlace>& places,
                                     const std::function<bool()>& stop,
                                     const FolderListings::ListFolder& list = {});

// The same search on a thread of its own, places included, so the window never waits for a
// disk: not even to close, as a folder on a network may not answer at all.
class SavedGameFinder final : public QThread {
    Q_OBJECT

public:
    using Places = std::function<QList<SearchPlace>()>;

    SavedGameFinder(SavedGameKind kind, Places places);

    // Stops the search without waiting for it; the finder deletes itself once its thread has
    // ended. Until then it stays the program's, which waits for it at its end.
    void Abandon();

    // Where it looked and what it found; read them once finished() came.
    const QList<SearchPlace>& Searched() const { return SearchedPlaces; }
    const QList<FoundSavedGame>& Found() const { return Results; }

protected:
    void run() override;

private:
    const SavedGameKind Kind;
    const Places PlacesToSearch;
    QList<SearchPlace> SearchedPlaces;
    QList<FoundSavedGame> Results;
};
