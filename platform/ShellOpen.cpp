#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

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

// Every flavour is told to quit when the game ends, so closing the game brings
// the player straight back to the editor.
int StartInDosBox(const QFileInfo& game, const QString& workingFolder) {
    const QString mount =
        QStringLiteral("MOUNT C \"%1\"").arg(QDir::toNativeSeparators(game.absolutePath()));
    const QStringList runAndQuit = {"-c", mount, "-c", "C:", "-c", game.fileName(), "-c", "EXIT"};

    QString emulator;
    QStringList arguments;
    if (emulator = QStandardPaths::findExecutable("dosbox-staging"); !emulator.isEmpty()) {
        // Given a DOS program, Staging mounts its folder as C:, runs it and quits after it,
        // without its start-up banners.
        arguments = {QDir::toNativeSeparators(game.absoluteFilePath())};
    } else if (emulator = QStandardPaths::findExecutable("dosbox-x"); !emulator.isEmpty()) {
        arguments = QStringList{"-fastlaunch"} + runAndQuit;
    } else if (emulator = QStandardPaths::findExecutable("dosbox"); !emulator.isEmpty()) {
        arguments = runAndQuit;
    } else {
        return ShellResult::NoDosEmulator;
    }
    // DOSBox reads a dosbox.conf from its working folder: one kept beside the game applies.
    const QString folder = workingFolder.isEmpty() ? game.absolutePath() : workingFolder;
    return StartDetached(emulator, arguments, folder) ? ShellResult::Started
                                                      : ShellResult::BadFormat;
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
        return IsDosProgram(info) ? StartInDosBox(info, workingFolder) : ShellResult::BadFormat;
    }
#else
    if (IsDosProgram(info))
        return StartInDosBox(info, workingFolder);
    if (info.isFile() && info.isExecutable())
        return StartDetached(path, {}, workingFolder) ? ShellResult::Started
                                                      : ShellResult::BadFormat;
#endif
    return OpenWithDesktop(QUrl::fromLocalFile(path));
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
