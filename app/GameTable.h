#pragma once

#include "pages/SavedGameKind.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CEditorPage;
class SavedGameFile;

// The games the program edits, in the order of their tabs: the one place that lists them.
// The sheet, the command line, drop and the tests all read it.
namespace GameTable {

struct Game {
    QString Title; // the tab's caption, as the game's page has it
    std::function<CEditorPage*()> MakePage;
    std::function<std::unique_ptr<SavedGameFile>()> MakeRecord;
    QList<qint64> FileSizes; // its record's, smallest first
    // The names the game gives its saved games, as wildcards matched in any case.
    QStringList FileNames;
    // The character's name in a saved game, or the party leader's; empty when it cannot be read.
    std::function<QString(const QString& path)> PlayerName;
};

// The first call ends the program, in every build, when two games accept one size: a file
// of that size could not tell which tab it belongs in.
const std::vector<Game>& Games();

// Why these games cannot share one table (two of them accept the same size); empty if they can.
QString SizeClash(const std::vector<Game>& games);

// The position in Games() of the game whose saved games have this size; -1 when none has.
int IndexOfSize(qint64 size);

// The games as the program's texts name them: the first title to the last one's number,
// "Ultima I to V".
QString Range();

// What the finder looks for of the game.
SavedGameKind SavedGamesOf(const Game& game);

// One line per game: its title, a tab and the sizes it accepts; for scripts.
QString Listing();

} // namespace GameTable
