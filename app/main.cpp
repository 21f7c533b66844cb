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
#ifdef Q_OS_WIN
    // Under Wine, a regular expression that Qt compiled to machine code on the finder's thread
    // left the MinGW runtime waiting for ever at unload, so the program never ended. Our
    // patterns are few and short: interpreted, they cost nothing a player notices.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
    CTarnwickApp app(argc, argv);
    return app.InitInstance();
}
