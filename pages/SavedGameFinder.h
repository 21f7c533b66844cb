#pragma once

#include "pages/FoundSavedGame.h"
#include "pages/SavedGameKind.h"
#include "pages/SavedGamePlaces.h"

#include <QList>
#include <QThread>

#include <functional>

// Searches the places for a game's saved games: the copies games read first, then newest
// first, files of a size the game never writes last. A folder reached twice (a link making a loop)
// is searched once, and a folder that cannot be read is passed over. stop is asked before each
// folder.
QList<FoundSavedGame> FindSavedGames(const SavedGameKind& kind, const QList<SearchPlace>& places,
                                     const std::function<bool()>& stop);

// The same search on a thread of its own, so the window never waits for a disk.
class SavedGameFinder final : public QThread {
    Q_OBJECT

public:
    SavedGameFinder(SavedGameKind kind, QList<SearchPlace> places, QObject* parent = nullptr);
    // Stops the search and waits for it.
    ~SavedGameFinder() override;

    // What was found; read it once finished() came.
    const QList<FoundSavedGame>& Found() const { return Results; }

protected:
    void run() override;

private:
    const SavedGameKind Kind;
    const QList<SearchPlace> Places;
    QList<FoundSavedGame> Results;
};
