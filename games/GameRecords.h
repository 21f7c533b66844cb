#pragma once

#include "formats/GameLimit.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class SavedGameFile;

// The five games' records, in the order of their tabs, with nothing of a window: what the
// command line and the window's table of games both read.
namespace GameRecords {

struct Game {
    QString Title;   // "Ultima IV", as its tab and an export name it
    QString ShortId; // "u4": what a command line accepts for it, beside the title
    std::function<std::unique_ptr<SavedGameFile>()> MakeRecord;
    QList<qint64> FileSizes; // its record's, smallest first
    const GameLimits* Limits; // what the game itself refuses, caps or shows wrongly
};

const std::vector<Game>& Games();

// The game whose saved games have this size; nullptr when none has.
const Game* OfSize(qint64 size);
// The game a command line names: "u4", "4", "Ultima IV" or "ultima4", in any case.
const Game* Named(const QString& name);

} // namespace GameRecords
