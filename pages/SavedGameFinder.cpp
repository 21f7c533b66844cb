#include "pages/SavedGameFinder.h"

#include "formats/GogGameFolder.h"
#include "formats/RegularFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

// How long the program's end waits for a search to stop: a folder that answers at all answers
// well within it, and one that does not is not waited for beyond.
constexpr int EndWait = 10000; // ms

class Search {
public:
    Search(const SavedGameKind& kind, const std::function<bool()>& stop,
           const FolderListings::ListFolder& list)
        : Kind(kind), Stop(stop), Listings(list) {}

    void Walk(const SearchPlace& place, const QString& folder, int depth) {
        if (Stop())
            return;
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || Visited.contains(canonical))
            return;
        Visited.insert(canonical);
        QStringList below;
        for (const QFileInfo& entry : Listings.Entries(folder)) {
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

    FoundSavedGame Describe(const SearchPlace& place, const QFileInfo& file) {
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
        const std::shared_ptr<const DosBoxConfig> config =
            place.Config ? place.Config : GogConfigHolding(file);
        if (!config)
            return found;
        const QString read = config->HostFile(config->DosPathOf(found.Path),
                                              [this](const QString& folder, const QString& name) {
                                                  return Listings.NamesLike(folder, name);
                                              });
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

    // The set-up of the GOG game folder a file lies in, as GogGameFolder::Holding finds it: the
    // file's own folder, or the one it is laid over. Null for a file in no GOG game folder.
    std::shared_ptr<const DosBoxConfig> GogConfigHolding(const QFileInfo& file) {
        const QString folder = file.absolutePath();
        if (std::shared_ptr<const DosBoxConfig> own = GogConfig(folder))
            return own;
        return GogConfig(QDir::cleanPath(folder + "/.."));
    }

    // Each folder's GOG set-up read once, however many saved games lie in or below it.
    std::shared_ptr<const DosBoxConfig> GogConfig(const QString& folder) {
        auto known = GogConfigs.find(folder);
        if (known == GogConfigs.end()) {
            const GogGameFolder gog(folder);
            known = GogConfigs.insert(
                folder, gog.IsGog() ? std::make_shared<const DosBoxConfig>(gog.Read()) : nullptr);
        }
        return *known;
    }

    const SavedGameKind& Kind;
    const std::function<bool()>& Stop;
    QSet<QString> Visited;
    FolderListings Listings;
    QHash<QString, std::shared_ptr<const DosBoxConfig>> GogConfigs;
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
                                     const std::function<bool()>& stop,
                                     const FolderListings::ListFolder& list) {
    Search search(kind, stop, list);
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
