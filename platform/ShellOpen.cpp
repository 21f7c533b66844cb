#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include <utility>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

// The Ultimas are DOS programs; on a disk shared with DOS every file may carry
// the executable bit, so the name decides, not the mode.
bool IsDosProgram(const QFileInfo& info) {
    const QString suffix = info.suffix().toLower();
    return info.isFile() && (suffix == "exe" || suffix == "com" || suffix == "bat");
}

bool StartDetached(const QString& program, const QStringList& arguments,
                   const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    return process.startDetached();
}

// What DOS can start from its command line: a name of at most eight characters, an optional
// extension of at most three, and only characters DOS allows in names. '%' is left out too:
// DOSBox's start-up commands would take it for a variable.
bool IsDosName(const QString& name) {
    static const QRegularExpression dosName(
        QStringLiteral("^[A-Za-z0-9_!#$&'()@^{}~-]{1,8}(\\.[A-Za-z0-9_!#$&'()@^{}~-]{0,3})?$"));
    return dosName.match(name).hasMatch();
}

// DOSBox starts in the game's folder and mounts "." as C:, so no path text ever reaches its
// command line, where a newline or a quote in a folder name would start commands of its own.
// Every flavour is told to quit when the game ends, so closing the game brings the player
// straight back to the editor.
int StartInDosBox(const QFileInfo& game) {
    if (!IsDosName(game.fileName()))
        return ShellResult::NotDosName;
    const QStringList runAndQuit = {
        "-c", "MOUNT C .", "-c", "C:", "-c", game.fileName(), "-c", "EXIT"};
    // DOSBox also reads a dosbox.conf from its working folder: one kept beside the game
    // applies.
    return StartDosBox({}, runAndQuit, game.absolutePath());
}

int OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url) ? ShellResult::Started : ShellResult::NoAssociation;
}

#ifdef Q_OS_WIN
bool IsWindowsProgram(const QFileInfo& info) {
    const QString suffix = info.suffix().toLower();
    return info.isFile() &&
           (suffix == "exe" || suffix == "com" || suffix == "bat" || suffix == "cmd");
}

QString RegistryDefault(const QString& key) {
    return QSettings("HKEY_CLASSES_ROOT\\" + key, QSettings::NativeFormat)
        .value("Default")
        .toString();
}

// Some systems open no web address through the shell, but still have a browser
// registered for web pages: start that one with the target.
int OpenWithHtmlCommand(const QString& target, int shellResult) {
    const QString pageClass = RegistryDefault(".htm");
    if (pageClass.isEmpty())
        return shellResult;
    QString command = RegistryDefault(pageClass + "\\shell\\open\\command");
    if (command.isEmpty())
        return shellResult;
    qsizetype cut = command.indexOf("\"%1\"");
    if (cut < 0)
        cut = command.indexOf("%1");
    if (cut >= 0)
        command.truncate(cut);
    command += ' ' + target;

    QString program;
    QString arguments;
    if (command.startsWith('"')) {
        const qsizetype end = command.indexOf('"', 1);
        program = command.mid(1, end < 0 ? -1 : end - 1);
        arguments = end < 0 ? QString() : command.mid(end + 1);
    } else {
        const qsizetype end = command.indexOf(' ');
        program = command.left(end);
        arguments = end < 0 ? QString() : command.mid(end + 1);
    }
    QProcess process;
    process.setProgram(program);
    process.setNativeArguments(arguments);
    return process.startDetached() ? ShellResult::Started : shellResult;
}
#endif

} // namespace

int ShellOpenFile(const QString& file, const QString& workingFolder) {
    if (file.isEmpty())
        return ShellResult::FileNotFound;
    const QFileInfo info(file);
    if (!info.exists())
        return ShellResult::FileNotFound;
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir())
        return ShellResult::PathNotFound;
    // Absolute, or a bare name would be looked up on PATH instead of here.
    const QString path = info.absoluteFilePath();

#ifdef Q_OS_WIN
    if (IsWindowsProgram(info)) {
        if (StartDetached(path, {}, workingFolder))
            return ShellResult::Started;
        // 64-bit Windows runs no DOS programs; DOSBox does.
        return IsDosProgram(info) ? StartInDosBox(info) : ShellResult::BadFormat;
    }
#else
    if (IsDosProgram(info))
        return StartInDosBox(info);
    if (info.isFile() && info.isExecutable())
        return StartDetached(path, {}, workingFolder) ? ShellResult::Started
                                                      : ShellResult::BadFormat;
#endif
    return OpenWithDesktop(QUrl::fromLocalFile(path));
}

int StartDosBox(const QString& program, const QStringList& arguments,
                const QString& workingFolder) {
#ifdef Q_OS_WIN
    // A DOSBox shipped with a game is a Windows program: only Windows runs it.
    if (!program.isEmpty() && QFileInfo(program).isFile())
        return StartDetached(program, arguments, workingFolder) ? ShellResult::Started
                                                                : ShellResult::BadFormat;
#else
    Q_UNUSED(program);
#endif
    // Else the first flavour on PATH.
    const std::pair<QString, QStringList> flavours[] = {
        {"dosbox-staging", {}}, {"dosbox-x", {"-fastlaunch"}}, {"dosbox", {}}};
    for (const auto& [command, options] : flavours) {
        const QString emulator = QStandardPaths::findExecutable(command);
        if (emulator.isEmpty())
            continue;
        return StartDetached(emulator, options + arguments, workingFolder) ? ShellResult::Started
                                                                           : ShellResult::BadFormat;
    }
    return ShellResult::NoDosEmulator;
}

int ShellOpenTarget(const QString& target) {
    QUrl url(target);
    // No scheme, or a drive letter taken for one: a file path.
    if (url.scheme().size() < 2) {
        if (!QFileInfo::exists(target))
            return ShellResult::FileNotFound;
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    }
    const int result = OpenWithDesktop(url);
#ifdef Q_OS_WIN
    if (result <= 32)
        return OpenWithHtmlCommand(target, result);
#endif
    return result;
}
