#include "app/CTarnwickApp.h"

#include "app/CMainSheet.h"
#include "app/GameTable.h"

#include <QCommandLineParser>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

namespace {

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

} // namespace

CTarnwickApp::CTarnwickApp(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Morvand"));
    setApplicationName(QStringLiteral("Tarnwick"));
    setApplicationVersion(QStringLiteral("1.3.1"));
    // Lets the desktop match the window to tarnwick.desktop and its icon.
    setDesktopFileName(QStringLiteral("tarnwick"));
    // The display name stays unset, and so defaults to "Tarnwick": set, Qt would
    // append it to every caption ("Tarnwick (Version 1.3.1) — Tarnwick"). Untitled
    // message boxes get "Tarnwick" all the same.

    // The sheet may be hidden in the notification area while the about box
    // closes: only the sheet's end ends the program.
    setQuitOnLastWindowClosed(false);
}

QStringList CTarnwickApp::FilesToOpen(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Edits the saved games of %1. A saved game "
                                                    "named here opens in the tab of its game.")
                                         .arg(GameTable::Range()));
    parser.addHelpOption();
    parser.addVersionOption();
    // For scripts that go through every game, such as the accessibility check.
    QCommandLineOption listGames(QStringLiteral("list-games"),
                                 QStringLiteral("Lists each game and the file sizes it accepts."));
    listGames.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(listGames);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A saved game to open."),
                                 QStringLiteral("[FILE...]"));
    parser.process(arguments);
    if (parser.isSet(listGames)) {
        std::fputs(qPrintable(GameTable::Listing()), stdout);
        std::exit(EXIT_SUCCESS);
    }
    return parser.positionalArguments();
}

int CTarnwickApp::InitInstance() {
    const QStringList files = FilesToOpen(arguments());
    CMainSheet sheet;
    setWindowIcon(sheet.windowIcon());
    // The application's loop rather than QDialog::exec(): exec() returns as soon
    // as the dialog is hidden, and minimising to the notification area hides it.
    connect(&sheet, &QDialog::finished, this, &QCoreApplication::quit);
    if (qEnvironmentVariableIsSet("TARNWICK_QUIT_AFTER_SHOW"))
        sheet.installEventFilter(new QuitOnFirstPaint(this));
    sheet.setModal(true);
    sheet.show();
    for (const QString& file : files)
        sheet.OpenFile(file);
    return exec();
}
