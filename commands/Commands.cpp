#include "commands/Commands.h"

#include "commands/Command.h"
#include "commands/Console.h"
#include "formats/ProgramName.h"

#include <QCoreApplication>

#include <vector>

namespace Commands {

namespace {

const std::vector<Command>& All() {
    static const std::vector<Command> commands = {ExportCommand(), ImportCommand(), GetCommand(),
                                                  SetCommand(),    DiffCommand(),   FieldsCommand(),
                                                  SchemaCommand()};
    return commands;
}

const Command* Find(const QString& word) {
    for (const Command& command : All())
        if (command.Word == word)
            return &command;
    return nullptr;
}

QString UsageLine(const Command& command) {
    QString options;
    for (const QCommandLineOption& option : command.Options)
        options += QStringLiteral(" [%1%2%3]")
                       .arg(option.names().first().size() == 1 ? "-" : "--", option.names().first(),
                            option.valueName().isEmpty() ? QString() : ' ' + option.valueName());
    return QStringLiteral("Usage: tarnwick %1%2 %3").arg(command.Word, options, command.Arguments);
}

// Words wrapped to a terminal's width.
QString Wrapped(const QString& text, const QString& indent = {}) {
    QString wrapped, line = indent;
    for (const QString& word : text.split(' ')) {
        if (line.size() + word.size() > 78 && line.size() > indent.size()) {
            wrapped += line.trimmed().prepend(indent) + '\n';
            line = indent;
        }
        line += word + ' ';
    }
    return wrapped + line.trimmed().prepend(indent) + '\n';
}

QString Help(const Command& command) {
    QString help = UsageLine(command) + "\n\n" + Wrapped(command.Description) + "\nOptions:\n";
    for (const QCommandLineOption& option : command.Options) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? "-" : "--") + name;
        help += "  " + names.join(", ") + '\n' + Wrapped(option.description(), "      ");
    }
    return help + "  -h, --help\n      Prints this help.\n  --version\n      Prints the "
                  "program's version.\n";
}

// The command's options and arguments checked, then the command run; returns its status.
int RunParsed(const Command& command, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(command.Options);
    const QCommandLineOption help({"h", "help"}, {}), version("version", {});
    parser.addOptions({help, version});
    if (!parser.parse(arguments)) {
        Console::Err(parser.errorText());
        Console::Err(UsageLine(command));
        return ExitStatus::Usage;
    }
    if (parser.isSet(help)) {
        Console::OutBytes(Help(command).toLocal8Bit());
        return ExitStatus::Done;
    }
    if (parser.isSet(version)) {
        Console::Out("Tarnwick " + QCoreApplication::applicationVersion());
        return ExitStatus::Done;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < command.MinArguments ||
        (command.MaxArguments >= 0 && positional.size() > command.MaxArguments)) {
        Console::Err(UsageLine(command) + " (tarnwick " + command.Word + " --help says more)");
        return ExitStatus::Usage;
    }
    return command.Run(positional, parser);
}

} // namespace

QStringList Words() {
    QStringList words;
    for (const Command& command : All())
        words << command.Word;
    return words;
}

bool IsCommand(int argc, char** argv) {
    return argc > 1 && Find(QString::fromLocal8Bit(argv[1]));
}

int Run(int argc, char** argv) {
    Console::Start();
    const QCoreApplication application(argc, argv);
    NameTheProgram(); // the window's backups are the commands' backups
    // Decoded by Qt, so a path in the system's own spelling arrives whole. The parser takes
    // the command word where it expects the program's name.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const Command& command = *Find(arguments[0]);
    const int status = RunParsed(command, arguments);
    // Output that could not be written fails the command, whatever it came to.
    return Console::Finish() ? status : command.OutputLost;
}

} // namespace Commands
