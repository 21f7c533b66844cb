#pragma once

#include <QApplication>

// The program: runs the main sheet and ends when the sheet ends.
class CTarnwickApp : public QApplication {
    Q_OBJECT

public:
    CTarnwickApp(int& argc, char** argv);

    // Shows the sheet modally and returns the program's exit code once it ends.
    int InitInstance();
};
