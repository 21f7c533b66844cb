#include "formats/BackedUpSave.h"

#include "formats/BackupStore.h"
#include "formats/SavedGameFile.h"

std::optional<SaveFailure> SaveWithBackup(const QString& game, SavedGameFile& file,
                                          const QString& path) {
    if (QString reason; !BackupStore(game).BackUp(path, reason))
        return SaveFailure{.NoBackup = true, .Reason = reason};
    if (!file.Write(path))
        return SaveFailure{.NoBackup = false, .Reason = file.LastProblem().Detail};
    return std::nullopt;
}
