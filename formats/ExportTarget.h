#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Where an export may go, and writing it there: the one rule of the command line's export and
// the window's. A new file is written; an existing file is replaced only when it is a regular
// file holding JSON (or nothing) that the player may write. Never replaced: the saved game
// exported, however its path is spelled, nor any file of a size a game writes. A device or a
// pipe is written into, never replaced by a file.
namespace ExportTarget {

// The title of the game whose saved games have size, or nothing when no game's have.
using SavedGameOfSize = std::function<QString(qint64 size)>;

// Writes the export of the saved game at source (empty: none) to path under the rule above.
// Empty when every byte was written; otherwise why not, in words that follow "was not written"
// ("is read-only"). A file refused, or whose write failed, is left as it was.
QString Write(const QString& path, const QByteArray& bytes, const QString& source,
              const SavedGameOfSize& savedGameOfSize);

} // namespace ExportTarget
