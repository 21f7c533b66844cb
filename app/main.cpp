#include "app/CTarnwickApp.h"

#ifdef Q_OS_UNIX
#include <csignal>
#endif

int main(int argc, char* argv[]) {
#ifdef Q_OS_UNIX
    // A save past the user's file-size limit must fail, and say so, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    CTarnwickApp::AnswerWithoutWindow(argc, argv);
    CTarnwickApp app(argc, argv);
    return app.InitInstance();
}
