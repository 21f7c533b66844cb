#include "app/CTarnwickApp.h"

#include "app/CMainSheet.h"
#include "app/CommandsHint.h"
#include "app/GameTable.h"
#include "formats/ProgramName.h"
#include "platform/WindowHandOver.h"

#include <QCommandLineParser>
#include <QDir>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// How long a later start waits for the running window to take its files: one that answers at
// all answers at once.
constexpr int HandOverWaitMilliseconds = 5000;

void Say(const QString& text) {
    std::fputs(("tarnwick: " + text + '\n').toLocal8Bit().constData(), stderr);
}

// TARNWICK_QUIT_AFTER_SHOW: quit as soon as the sheet is first painted, so that
// start-up can be timed from outside.
class QuitOnFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }
};

// The program's options, for the early answer and for the window's start alike.
struct CommandLine {
    QCommandLineParser Parser;
    // For scripts that go through every game, such as the accessibility check.
    QCommandLineOption ListGames{QStringLiteral("list-games"),
                                 QStringLiteral("Lists each game and the file sizes it accepts.")};

    CommandLine() {
        Parser.setApplicationDescription(QStringLiteral("Edits the saved games of %1. A saved "
                                                        "game named here opens in the tab of "
                                                        "its game.")
                                             .arg(GameTable::Range()));
        Parser.addHelpOption();
        Parser.addVersionOption();
        Parser.addOption(ListGames);
        Parser.addPositionalArgument(QStringLiteral("FILE"),
                                     QStringLiteral("A saved game to open."),
                                     QStringLiteral("[FILE...]"));
    }
};

// Qt's own help, with the program named as a player types it rather than by the path it was
// started from.
QString HelpText(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const QString started = QDir::toNativeSeparators(QCoreApplication::arguments().value(0));
    if (!started.isEmpty() && text.startsWith(usage + started))
        text.replace(usage.size(), started.size(), QStringLiteral("tarnwick"));
    return text;
}

// The help, and after it where the commands are.
[[noreturn]] void ShowHelp(QCommandLineParser& parser) {
#ifdef Q_OS_WIN
    // Started from the desktop, the window's program has no console to write to, so a box
    // says it, as Qt's own help does; tarnwick-cli.exe's help names the commands.
    if (!GetConsoleWindow()) {
        const QString text = HelpText(parser);
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Tarnwick",
                    MB_OK | MB_ICONINFORMATION);
        std::exit(EXIT_SUCCESS);
    }
    std::fputs(qPrintable(HelpText(parser)), stdout);
#else
    std::fputs(qPrintable(HelpText(parser) + '\n' + CommandsHint(QStringLiteral("tarnwick")) + '\n'),
               stdout);
#endif
    std::exit(EXIT_SUCCESS);
}

} // namespace

CTarnwickApp::CTarnwickApp(int& argc, char** argv) : QApplication(argc, argv) {
    NameTheProgram();
    // Lets the desktop match the window to tarnwick.desktop and its icon.
    setDesktopFileName(QStringLiteral("tarnwick"));
    // The display name stays unset, and so defaults to "Tarnwick": set, Qt would
    // append it to every caption ("Tarnwick (Version 1.3.1) — Tarnwick"). Untitled
    // message boxes get "Tarnwick" all the same.

    // The sheet may be hidden in the notification area while the about box
    // closes: only the sheet's end ends the program.
    setQuitOnLastWindowClosed(false);
}

void CTarnwickApp::AnswerWithoutWindow(int& argc, char** argv) {
    // Only the options matter here, and they are ASCII: any decoding of argv finds them.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    CommandLine commandLine;
    QCommandLineParser& parser = commandLine.Parser;
    // --help-all is left to the QApplication: it lists that one's options.
    if (!parser.parse(arguments) ||
        !(parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")) ||
          parser.isSet(commandLine.ListGames)))
        return;
    NameTheProgram();
    // The usage line names the program as the application object has it.
    const QCoreApplication core(argc, argv);
    FilesToOpen(QCoreApplication::arguments());
}

QStringList CTarnwickApp::FilesToOpen(const QStringList& arguments) {
    CommandLine commandLine;
    if (commandLine.Parser.parse(arguments) && commandLine.Parser.isSet(QStringLiteral("help")))
        ShowHelp(commandLine.Parser);
    commandLine.Parser.process(arguments);
    if (commandLine.Parser.isSet(commandLine.ListGames)) {
        std::fputs(qPrintable(GameTable::Listing()), stdout);
        std::exit(EXIT_SUCCESS);
    }
    return commandLine.Parser.positionalArguments();
}

int CTarnwickApp::InitInstance() {
    const QStringList files = FilesToOpen(arguments());
    // One window per user: a window running already takes the files, and this start ends.
    WindowHandOver handOver(WindowHandOver::UsersFolder());
    switch (handOver.Begin(files, HandOverWaitMilliseconds)) {
    case WindowHandOver::Start::HandedOver:
        return EXIT_SUCCESS;
    case WindowHandOver::Start::NotTaken:
        Say(handOver.Problem());
        return EXIT_FAILURE;
    case WindowHandOver::Start::Alone:
        Say(handOver.Problem() + QStringLiteral(": this window runs apart from any other"));
        break;
    case WindowHandOver::Start::First:
        break;
    }
    CMainSheet sheet;
    connect(&handOver, &WindowHandOver::Requested, &sheet, &CMainSheet::OpenHandedOver);
    setWindowIcon(sheet.windowIcon());
    // The application's loop rather than QDialog::exec(): exec() returns as soon
    // as the dialog is hidden, and minimising to the notification area hides it.
    connect(&sheet, &QDialog::finished, this, &QCoreApplication::quit);
    if (qEnvironmentVariableIsSet("TARNWICK_QUIT_AFTER_SHOW"))
        sheet.installEventFilter(new QuitOnFirstPaint(this));
    sheet.setModal(true);
    sheet.show();
    sheet.OpenAtStart(files);
    return exec();
}
