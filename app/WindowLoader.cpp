#include "app/WindowEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

namespace {

// Where the window's module is: beside the program in the build tree, in ../libexec/tarnwick
// installed. No application object exists yet to say where the program is.
QStringList ModulePaths() {
    const QString folder =
        QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const QString name = QStringLiteral(TARNWICK_WINDOW_MODULE);
    return {QDir::cleanPath(folder + '/' + name),
            QDir::cleanPath(folder + QStringLiteral("/../" TARNWICK_MODULE_DIR "/") + name)};
}

int CannotStart(const QString& why) {
    std::fprintf(stderr, "tarnwick: the window cannot start: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int RunWindow(int argc, char** argv) {
    const QStringList paths = ModulePaths();
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the window's objects live until the program ends.
        QLibrary module(path);
        using Entry = int (*)(int, char**);
        if (const auto entry = reinterpret_cast<Entry>(module.resolve("TarnwickWindowMain")))
            return entry(argc, argv);
        return CannotStart(module.errorString());
    }
    return CannotStart(QStringLiteral("%1 is missing, and so is %2").arg(paths[0], paths[1]));
}
