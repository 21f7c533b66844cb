#pragma once

#include "commands/RecordView.h"

#include <QString>

#include <memory>

// A saved game named on the command line: read whole, told by its size which game's it is,
// and written back through the door the window's Save uses (the backup first).
class SavedGameOnDisk {
public:
    // nullptr, the problem said on standard error, where the file cannot be read or no game
    // writes its size.
    static std::unique_ptr<SavedGameOnDisk> Open(const QString& path);

    RecordView& View() { return *Current; }
    const QString& Path() const { return FilePath; }

    // Prints each change from the file as read ("gold: 200 -> 9999"), and on standard error each
    // value the change puts past the game's own limits; then writes the record unless dryRun or
    // nothing changed. Returns the exit status: 0 written, 1 refused.
    int Commit(bool dryRun);

private:
    void WarnOfNewLimits(const RecordView& before) const;

    QString FilePath;
    QByteArray Read;
    std::unique_ptr<RecordView> Current;
};
