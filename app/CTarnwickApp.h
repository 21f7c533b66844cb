#pragma once

#include <QApplication>

// The program: runs the main sheet and ends when the sheet ends.
class CTarnwickApp : public QApplication {
    Q_OBJECT

public:
    CTarnwickApp(int& argc, char** argv);

    // Shows the sheet modally, with the files named on the command line open, and returns
    // the program's exit code once it ends. Where the user's Tarnwick runs already, hands the
    // files over to it instead and ends at once.
    int InitInstance();

    // --help, --version and the hidden --list-games need no window system: they answer and
    // end the program here, before any QApplication opens one. Returns when none is asked
    // for, or when the command line holds an option of Qt's own (-platform, -style, ...),
    // which only the QApplication takes off it.
    static void AnswerWithoutWindow(int& argc, char** argv);

    // The saved games named on a command line; --help, --version and the hidden
    // --list-games answer and end the program, as Qt's parser does.
    static QStringList FilesToOpen(const QStringList& arguments);
};
