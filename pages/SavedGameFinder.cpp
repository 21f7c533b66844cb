#include "pages/SavedGameFinder.h"

#include "formats/GogGameFolder.h"
#include "formats/RegularFile.h"
#include "pages/FolderEntries.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// How long the program's end waits for a search to stop: a folder that answers at all answers
// well within it, and one that does not is not waited for beyond.
constexpr int EndWait = 10000; // ms

class Search {
public:
    Search(const SavedGameKind& kind, const std::function<bool()>& stop) : Kind(kind), Stop(stop) {}

    void Walk(const SearchPlace& place, const QString& folder, int depth) {
        if (Stop())
            return;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || Visited.contains(canonical))
            return;
        Visited.insert(canonical);
        QStringList below;
        for (const QFileInfo& entry : FolderEntries(folder, QDir::AllEntries | QDir::Hidden)) {
            if (entry.isDir())
                below << entry.filePath();
            else if (QDir::match(Kind.FileNames, entry.fileName()) && IsSavedGameFile(entry))
                Results << Describe(place, entry);
        }
        if (depth > 0)
            for (const QString& folderBelow : below)
                Walk(place, folderBelow, depth - 1);
    }

    QList<FoundSavedGame> Results;

private:
    // Only a file on the disk: a link to a pipe or a device, named like a saved game, would
    // block a read or never end, and is no saved game whatever its name.
    static bool IsSavedGameFile(const QFileInfo& entry) {
        return entry.isFile() && NotRegularFileReason(entry.filePath()).isEmpty();
    }

    FoundSavedGame Describe(const SearchPlace& place, const QFileInfo& file) const {
        FoundSavedGame found{.Path = file.absoluteFilePath(),
                             .Modified = file.lastModified(),
                             .Size = file.size(),
                             .SizeFits = Kind.FileSizes.contains(file.size())};
        if (found.SizeFits && Kind.PlayerName)
            found.PlayerName = Kind.PlayerName(found.Path);
        if (place.GameReadsHere) {
            found.Reading = FoundSavedGame::Copy::GameReads;
            return found;
        }
        QString problem;
        const QString read = place.Config
                                 ? place.Config->HostFile(place.Config->DosPathOf(found.Path))
                                 : GogGameFolder::CopyTheGameReads(found.Path, problem);
        if (read.isEmpty())
            return found;
        if (QFileInfo(read).canonicalFilePath() == file.canonicalFilePath()) {
            found.Reading = FoundSavedGame::Copy::GameReads;
        } else {
            found.Reading = FoundSavedGame::Copy::GameReadsAnother;
            found.ReadInstead = read;
        }
        return found;
    }

    const SavedGameKind& Kind;
    const std::function<bool()>& Stop;
    QSet<QString> Visited;
};

// The copies games read, then those nobody can tell of, then those no game reads; a file of a
// size no game writes comes after them all.
int Rank(FoundSavedGame::Copy reading) {
    switch (reading) {
    case FoundSavedGame::Copy::GameReads:
        return 0;
    case FoundSavedGame::Copy::Unknown:
        return 1;
    case FoundSavedGame::Copy::GameReadsAnother:
        return 2;
    }
    return 1;
}

} // namespace

QList<FoundSavedGame> FindSavedGames(const SavedGameKind& kind, const QList<SearchPlace>& places,
                                     const std::function<bool()>& stop) {
    Search search(kind, stop);
    for (const SearchPlace& place : places)
        search.Walk(place, place.Folder, place.Depth);
    std::stable_sort(search.Results.begin(), search.Results.end(),
                     [](const FoundSavedGame& a, const FoundSavedGame& b) {
                         if (a.SizeFits != b.SizeFits)
                             return a.SizeFits;
                         if (Rank(a.Reading) != Rank(b.Reading))
                             return Rank(a.Reading) < Rank(b.Reading);
                         return a.Modified > b.Modified;
                     });
    return search.Results;
}

SavedGameFinder::SavedGameFinder(SavedGameKind kind, Places places)
    : Kind(std::move(kind)), PlacesToSearch(std::move(places)) {
    // A search still running when the program ends would go on past main() among statics
    // being destroyed, and on Windows be cut off wherever it is. The window is gone by then.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        requestInterruption();
        wait(QDeadlineTimer(EndWait));
    });
}

void SavedGameFinder::Abandon() {
    requestInterruption();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // Ended already, it sends finished() no more.
    if (isFinished())
        deleteLater();
}

void SavedGameFinder::run() {
    const auto stop = [this] { return isInterruptionRequested(); };
    SearchedPlaces = PlacesToSearch();
    if (!stop())
        Results = FindSavedGames(Kind, SearchedPlaces, stop);
}
