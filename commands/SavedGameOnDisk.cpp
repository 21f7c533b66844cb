#include "commands/SavedGameOnDisk.h"

#include "commands/Console.h"
#include "formats/BackedUpSave.h"
#include "formats/FieldDiff.h"
#include "formats/RegularFile.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

qint64 LargestSavedGame() {
    qint64 largest = 0;
    for (const GameRecords::Game& game : GameRecords::Games())
        largest = std::max(largest, game.FileSizes.last());
    return largest;
}

QString SizesText() {
    QStringList sizes;
    for (const GameRecords::Game& game : GameRecords::Games()) {
        QStringList own;
        for (const qint64 size : game.FileSizes)
            own << QString::number(size);
        sizes << QStringLiteral("%1 %2").arg(game.Title, own.join(" or "));
    }
    return sizes.join(", ");
}

} // namespace

std::unique_ptr<SavedGameOnDisk> SavedGameOnDisk::Open(const QString& path) {
    auto file = std::make_unique<SavedGameOnDisk>();
    file->FilePath = path;
    QString reason;
    if (!ReadRegularFile(path, LargestSavedGame(), file->Read, reason)) {
        Console::Err(QStringLiteral("%1 cannot be read (%2)").arg(path, reason));
        return nullptr;
    }
    const GameRecords::Game* game = GameRecords::OfSize(file->Read.size());
    if (!game) {
        Console::Err(QStringLiteral("%1 has %2 bytes, which is no saved game's size (%3)")
                         .arg(path)
                         .arg(file->Read.size())
                         .arg(SizesText()));
        return nullptr;
    }
    file->Current = RecordView::Of(*game, file->Read);
    return file;
}

void SavedGameOnDisk::WarnOfNewLimits(const RecordView& before) const {
    if (!Current->Game->Limits)
        return;
    QStringList known;
    for (const LimitWarning& warning : CheckLimits(*Current->Game->Limits, before.Leaves))
        known << warning.Text();
    // Said, never refused: a player may want exactly that value.
    for (const LimitWarning& warning : CheckLimits(*Current->Game->Limits, Current->Leaves))
        if (!known.contains(warning.Text()))
            Console::Err(QStringLiteral("warning: ") + warning.Text());
}

int SavedGameOnDisk::Commit(bool dryRun) {
    const std::unique_ptr<RecordView> before = RecordView::Of(*Current->Game, Read);
    for (const FieldChange& change : DiffLeaves(before->Leaves, Current->Leaves))
        Console::Out(ChangeText(change));
    WarnOfNewLimits(*before);
    if (dryRun || Current->Record->Bytes() == Read)
        return 0;
    if (const std::optional<SaveFailure> failure =
            SaveWithBackup(Current->Game->Title, *Current->Record, FilePath)) {
        Console::Err(QStringLiteral("%1 was not written (%2)").arg(FilePath, failure->Reason));
        return 1;
    }
    return 0;
}
