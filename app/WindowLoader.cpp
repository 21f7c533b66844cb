#include "app/WindowEntry.h"
#include "app/WindowModuleFile.h"
#include "formats/ProgramName.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

namespace {

constexpr char EntryName[] = "TarnwickWindowMain";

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

// --version needs nothing of the window: answered here, the module is not even loaded. Any
// other option with it is the window's to answer (--help before --version, as Qt's parser).
bool AnsweredVersion(int argc, char** argv) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), {});
    if (!parser.parse(arguments) || !parser.isSet(QStringLiteral("version")) ||
        parser.isSet(QStringLiteral("help")))
        return false;
    NameTheProgram();
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
    return true;
}

} // namespace

int RunWindow(int argc, char** argv) {
    if (AnsweredVersion(argc, argv))
        return 0;
    const QStringList paths = ModulePaths();
    for (const QString& path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        if (const QString problem = WindowModuleProblem(path, EntryName); !problem.isEmpty())
            return CannotStart(path + ' ' + problem);
        // Never unloaded: the window's objects live until the program ends.
        QLibrary module(path);
        using Entry = int (*)(int, char**);
        if (const auto entry = reinterpret_cast<Entry>(module.resolve(EntryName)))
            return entry(argc, argv);
        return CannotStart(module.errorString());
    }
    return CannotStart(QStringLiteral("%1 is missing, and so is %2").arg(paths[0], paths[1]));
}
