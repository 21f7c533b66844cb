#pragma once

#include <QApplication>

// The program: runs the main sheet and ends when the sheet ends.
class CTarnwickApp : public QApplication {
    Q_OBJECT

public:
    CTarnwickApp(int& argc, char** argv);

    // Shows the sheet modally, with the files named on the command line open, and returns
    // the program's exit code once it ends.
    int InitInstance();

    // The saved games named on a command line; --help, --version and the hidden
    // --list-games answer and end the program, as Qt's parser does.
    static QStringList FilesToOpen(const QStringList& arguments);
};
