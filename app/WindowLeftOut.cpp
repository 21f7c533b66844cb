#include "app/CommandsHint.h"
#include "app/WindowEntry.h"
#include "formats/ProgramName.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// tarnwick-cli runs the commands only: anything else gets its usage.
int RunWindow(int argc, char** argv) {
    NameTheProgram();
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs Tarnwick's commands on saved games; tarnwick.exe opens the "
                       "window.\n") +
        CommandsHint(QStringLiteral("tarnwick-cli")));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("What to do."),
                                 QStringLiteral("COMMAND [ARGUMENT...]"));
    if (parser.parse(QCoreApplication::arguments())) {
        if (parser.isSet(QStringLiteral("version")))
            parser.showVersion();
        if (parser.isSet(QStringLiteral("help")))
            parser.showHelp(0);
    }
    std::fputs(qPrintable(parser.helpText()), stderr);
    return 2;
}
