#include "app/DisplayProblem.h"

#include <QByteArrayList>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// The handler in place before ours: every message but the fatal one goes on to it.
QtMessageHandler qtsHandler = nullptr;

QString NoDisplayLine(const QString& why) {
    return QStringLiteral("the window needs a display (%1), the commands do not: tarnwick --help "
                          "lists them")
        .arg(why);
}

void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        qtsHandler(type, context, message);
        return;
    }
    std::fputs(
        ("tarnwick: " + NoDisplayLine(QStringLiteral("Qt could open none: see above")) + '\n')
            .toLocal8Bit()
            .constData(),
        stderr);
    std::_Exit(2);
}

#ifndef Q_OS_WIN
// The value of one of Qt's own options ("-platform NAME", "--platform NAME"), the last one
// given, as Qt takes it; empty when none is given.
QByteArray QtOption(int argc, char** argv, QByteArrayView name) {
    QByteArray value;
    for (int index = 1; index + 1 < argc; ++index) {
        QByteArrayView word(argv[index]);
        if (word.startsWith("--"))
            word = word.sliced(1);
        if (word.startsWith('-') && word.sliced(1) == name)
            value = argv[++index];
    }
    return value;
}

// The platforms Qt tries, in its own order; left to itself, it takes X11 or, in a Wayland
// session, Wayland first.
QByteArrayList PlatformsToTry(int argc, char** argv) {
    QByteArray names = QtOption(argc, argv, "platform");
    if (names.isEmpty())
        names = qgetenv("QT_QPA_PLATFORM");
    if (names.isEmpty())
        return {"xcb", "wayland"};
    QByteArrayList platforms;
    // Each may carry its own settings: "vnc:size=800x600".
    for (const QByteArray& each : names.split(';'))
        platforms << each.split(':').first();
    return platforms;
}

bool WaylandDisplayIsSet() {
    // The Wayland library falls back on wayland-0 in the user's runtime folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET") ||
           (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/wayland-0")));
}

// The variable that names the display a platform needs, when it is not set; empty where the
// platform may start (it is set, or the platform needs none: offscreen, vnc, linuxfb, ...).
QString UnsetDisplayOf(const QByteArray& platform, int argc, char** argv) {
    if (platform == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY") &&
        QtOption(argc, argv, "display").isEmpty())
        return QStringLiteral("DISPLAY");
    if (platform.startsWith("wayland") && !WaylandDisplayIsSet())
        return QStringLiteral("WAYLAND_DISPLAY");
    return {};
}

// The first word, when it is neither an option nor a file; its bytes as given, so that a file
// whose name is no text is found all the same.
QString FirstWordNoFile(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-')
        return {};
    struct stat status {};
    if (::stat(argv[1], &status) == 0 && S_ISREG(status.st_mode))
        return {};
    return QString::fromLocal8Bit(argv[1]);
}
#endif

} // namespace

QString DisplayProblem(int argc, char** argv) {
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return {};
#else
    QStringList unset;
    for (const QByteArray& platform : PlatformsToTry(argc, argv)) {
        const QString variable = UnsetDisplayOf(platform, argc, argv);
        if (variable.isEmpty())
            return {};
        if (!unset.contains(variable))
            unset << variable;
    }
    QString line = NoDisplayLine(
        unset.size() == 1 ? unset.first() + QStringLiteral(" is not set")
                          : QStringLiteral("neither %1 is set").arg(unset.join(" nor ")));
    // A command's word comes first: a first word that is neither more likely names a command
    // mistyped than a file missing.
    if (const QString word = FirstWordNoFile(argc, argv); !word.isEmpty())
        line.prepend(QStringLiteral("%1 is neither a file nor a command; ").arg(word));
    return line;
#endif
}

QtMessageHandler EndPlatformFailuresCleanly() {
    qtsHandler = qInstallMessageHandler(EndOnFatal);
    return qtsHandler;
}
