#include "app/WindowEntry.h"

#include "app/CTarnwickApp.h"
#include "app/DisplayProblem.h"

#include <cstdio>

int RunWindow(int argc, char** argv) {
    CTarnwickApp::AnswerWithoutWindow(argc, argv);
    if (const QString problem = DisplayProblem(argc, argv); !problem.isEmpty()) {
        std::fputs(("tarnwick: " + problem + '\n').toLocal8Bit().constData(), stderr);
        return 2;
    }
#ifdef Q_OS_WIN
    // Under Wine, a regular expression that Qt compiled to machine code on the finder's thread
    // left the MinGW runtime waiting for ever at unload, so the program never ended. Our
    // patterns are few and short: interpreted, they cost nothing a player notices.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
    const QtMessageHandler qtsOwn = EndPlatformFailuresCleanly();
    CTarnwickApp app(argc, argv);
    qInstallMessageHandler(qtsOwn);
    return app.InitInstance();
}
