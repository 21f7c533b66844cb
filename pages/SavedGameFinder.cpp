#include "pages/SavedGameFinder.h"

#include "formats/GogGameFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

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
        const QDir dir(folder);
        // Pipes and devices are "system" entries and stay out, so nothing can block a read.
        for (const QFileInfo& file : dir.entryInfoList(Kind.FileNames, QDir::Files | QDir::Hidden))
            Results << Describe(place, file);
        if (depth > 0)
            for (const QFileInfo& below :
                 dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
                Walk(place, below.filePath(), depth - 1);
    }

    QList<FoundSavedGame> Results;

private:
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

SavedGameFinder::SavedGameFinder(SavedGameKind kind, QList<SearchPlace> places, QObject* parent)
    : QThread(parent), Kind(std::move(kind)), Places(std::move(places)) {}

SavedGameFinder::~SavedGameFinder() {
    requestInterruption();
    wait();
}

void SavedGameFinder::run() {
    Results = FindSavedGames(Kind, Places, [this] { return isInterruptionRequested(); });
}
