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
    // Printed here rather than by Qt's parser, which shows a message box and waits whenever
    // the program has no console window of its own, as under Wine or when started by a script.
    if (parser.parse(QCoreApplication::arguments())) {
        if (parser.isSet(QStringLiteral("version"))) {
            std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                        qPrintable(QCoreApplication::applicationVersion()));
            return 0;
        }
        if (parser.isSet(QStringLiteral("help"))) {
            std::fputs(qPrintable(parser.helpText()), stdout);
            return 0;
        }
    }
    std::fputs(qPrintable(parser.helpText()), stderr);
    return 2;
}
