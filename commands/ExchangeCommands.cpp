/*
 * Carries a saved game to JSON and back. Export makes one text of the file's leaves and prints it
 * or hands it to ExportTarget. Import reads the JSON, opens the saved game, stores the values
 * through its leaves and ends in Commit, the one step that writes to the saved game. Both return
 * Refused at the first step that fails, after saying why on standard error.
 */
#include "commands/Command.h"
#include "commands/Console.h"
#include "commands/SavedGameOnDisk.h"
#include "formats/ExportTarget.h"
#include "formats/RegularFile.h"
#include "formats/SavedGameJson.h"
#include "games/GameRecords.h"

#include <memory>

namespace {

// Any game's saved games, not only FILE's: an export replaces none of them.
QString GameOfSize(qint64 size) {
    // A size that no game writes gives an empty title.
    const GameRecords::Game* game = GameRecords::OfSize(size);
    return game ? game->Title : QString();
}

} // namespace

Command ExportCommand() {
    static const QCommandLineOption output(
        {"o", "output"},
        "Write the JSON into OUT: a new file, or a JSON file to replace; a device or a pipe is "
        "written into. Refused, with nothing written: the saved game FILE itself, a read-only "
        "file, any file of a saved game's size, and any other file that holds no JSON.",
        "OUT");
    return {"export",
            "FILE",
            "Prints the saved game FILE as JSON: every field by name, values as its page shows "
            "them, uninterpreted bytes as hex. Exit status 0 when all of it was written, 1 when "
            "not.",
            {output},
            1,
            1,
            [](const QStringList& arguments, const QCommandLineParser& options) {
                const auto file = SavedGameOnDisk::Open(arguments[0]);
                if (!file)
                    return ExitStatus::Refused;
                const QByteArray json =
                    SavedGameJson::ExportText(file->View().Game->Title, file->View().Leaves);
                if (!options.isSet(output)) {
                    // A failed write is only noted here; Console::Finish reports it once the
                    // command is over.
                    Console::OutBytes(json);
                    return ExitStatus::Done;
                }
                const QString out = options.value(output);
                // The target is judged against the saved game's own path and, through GameOfSize,
                // against the sizes of all games. The saved game is still held locked meanwhile.
                // An empty answer means the JSON was written.
                const QString failure = ExportTarget::Write(out, json, arguments[0], GameOfSize);
                if (!failure.isEmpty()) {
                    Console::ErrAbout(out,
                                      QStringLiteral("%1 was not written (%2)").arg(out, failure));
                    return ExitStatus::Refused;
                }
                return ExitStatus::Done;
            }};
}

Command ImportCommand() {
    return {"import",
            "JSON FILE",
            "Writes the fields that JSON names into the saved game FILE; every other byte stays "
            "as it is. JSON is a file made by export, whole or in part, or - for standard input. "
            "Every problem is reported and then nothing is written; the file is backed up first, "
            "as the window's Save does. Prints each change.",
            {DryRunOption()},
            2,
            2,
            [](const QStringList& arguments, const QCommandLineParser& options) {
                const bool fromInput = arguments[0] == "-";
                const QString name = fromInput ? QStringLiteral("standard input") : arguments[0];
                QByteArray json;
                QString reason;
                // The JSON is read before the saved game is opened, so waiting for a slow writer
                // on standard input keeps no lock on that file. Both ways of reading get the same
                // size limit.
                if (fromInput ? !Console::ReadIn(SavedGameJson::LargestDocument, json, reason)
                              : !ReadRegularFile(arguments[0], SavedGameJson::LargestDocument, json,
                                                 reason)) {
                    // "standard input" is no path, so an empty one is passed and its words are not
                    // checked as a file's name.
                    Console::ErrAbout(fromInput ? QString() : name,
                                      QStringLiteral("%1 cannot be read (%2)").arg(name, reason));
                    return ExitStatus::Refused;
                }
                // Nothing at all is no document, and no JSON to find fault with.
                if (fromInput && json.isEmpty()) {
                    Console::Err(QStringLiteral("standard input is empty"));
                    return ExitStatus::Refused;
                }
                const auto file = SavedGameOnDisk::Open(arguments[1]);
                if (!file)
                    return ExitStatus::Refused;
                // Values are stored in the record in memory, not on disk. If there is a problem,
                // the return below comes before Commit, and whatever was already stored is dropped
                // with the record.
                const QStringList problems =
                    SavedGameJson::Import(json, file->View().Game->Title, file->View().Leaves);
                for (const QString& each : problems)
                    Console::Err(QStringLiteral("%1: %2").arg(name, each));
                if (!problems.isEmpty())
                    return ExitStatus::Refused;
                return file->Commit(options.isSet(DryRunOption()));
            }};
}
