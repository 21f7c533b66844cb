#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One command word: what its help says and what it does with its arguments.
struct Command {
    QString Word;
    QString Arguments;   // "FILE PATH=VALUE...", for the usage line
    QString Description; // the help's text: what it does, what it prints, its exit status
    QList<QCommandLineOption> Options;
    int MinArguments = 1;
    int MaxArguments = 1; // -1: any number
    // The positional arguments and the parsed options; returns the exit status.
    std::function<int(const QStringList& arguments, const QCommandLineParser& options)> Run;
    // The exit status when what it printed could not all be written.
    int OutputLost = 1;
};

// Exit statuses shared by the commands.
namespace ExitStatus {
constexpr int Done = 0;
constexpr int Refused = 1; // a problem with the values, the file or the JSON: nothing written
constexpr int Usage = 2;   // the command line itself is wrong
} // namespace ExitStatus

// The --dry-run of the commands that write.
QCommandLineOption DryRunOption();

// The commands, each defined beside what it does.
Command ExportCommand();
Command ImportCommand();
Command GetCommand();
Command SetCommand();
Command DiffCommand();
Command FieldsCommand();
Command SchemaCommand();
