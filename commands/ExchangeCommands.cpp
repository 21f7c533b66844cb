#include "commands/Command.h"
#include "commands/Console.h"
#include "commands/SavedGameOnDisk.h"
#include "formats/RegularFile.h"
#include "formats/SavedGameJson.h"

#include <QFile>
#include <QSaveFile>

#include <memory>

Command ExportCommand() {
    static const QCommandLineOption output({"o", "output"}, "Write the JSON into OUT.", "OUT");
    return {"export",
            "FILE",
            "Prints the saved game FILE as JSON: every field by name, values as its page shows "
            "them, uninterpreted bytes as hex.",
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
                    Console::OutBytes(json);
                    return ExitStatus::Done;
                }
                QSaveFile out(options.value(output));
                if (!out.open(QIODevice::WriteOnly) || out.write(json) != json.size() ||
                    !out.commit()) {
                    Console::Err(QStringLiteral("%1 was not written (%2)")
                                     .arg(options.value(output), out.errorString()));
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
                QByteArray json;
                QString reason;
                if (arguments[0] == "-") {
                    QFile in;
                    if (in.open(stdin, QIODevice::ReadOnly))
                        json = in.read(SavedGameJson::LargestDocument + 1);
                } else if (!ReadRegularFile(arguments[0], SavedGameJson::LargestDocument, json,
                                            reason)) {
                    Console::Err(
                        QStringLiteral("%1 cannot be read (%2)").arg(arguments[0], reason));
                    return ExitStatus::Refused;
                }
                const auto file = SavedGameOnDisk::Open(arguments[1]);
                if (!file)
                    return ExitStatus::Refused;
                const QStringList problems =
                    SavedGameJson::Import(json, file->View().Game->Title, file->View().Leaves);
                for (const QString& each : problems)
                    Console::Err(QStringLiteral("%1: %2").arg(arguments[0], each));
                if (!problems.isEmpty())
                    return ExitStatus::Refused;
                return file->Commit(options.isSet(DryRunOption()));
            }};
}
