#pragma once

#include "commands/RecordView.h"

#include <QString>

#include <memory>

class LockedFile;

// A saved game named on the command line: read whole, told by its size which game's it is,
// and written back through the door the window's Save uses (the backup first). The file is
// held locked from its read to the end of the command, so two commands on one file take
// turns, and a write reaches only the file read, and only while it holds what was read.
class SavedGameOnDisk {
public:
    // nullptr, the problem said on standard error, where the file cannot be read or no game
    // writes its size.
    static std::unique_ptr<SavedGameOnDisk> Open(const QString& path);
    ~SavedGameOnDisk();

    RecordView& View() { return *Current; }
    const QString& Path() const { return FilePath; }

    // Writes the record unless dryRun or nothing changed, then prints each change from the file
    // as read ("gold: 200 -> 9999"; "would change gold: ..." where nothing was written), and
    // on standard error each value the change puts past the game's own limits, and what the game
    // will do over the change (a party member's roster copy). Returns the
    // exit status: 0 written, 1 refused.
    int Commit(bool dryRun);

private:
    void WarnOfNewLimits(const RecordView& before) const;

    QString FilePath;
    std::unique_ptr<LockedFile> Held;
    std::unique_ptr<RecordView> Current;
};
