#include "pages/Launcher.h"

#include "formats/GogGameFolder.h"
#include "platform/DialogSeam.h"
#include "platform/SettingsStore.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

// The path up to and including its last separator; empty for a bare file name.
QString WorkingFolderOf(const QString& exePath) {
    const QString native = QDir::toNativeSeparators(exePath);
    const qsizetype cut = native.lastIndexOf(QDir::separator());
    return cut < 0 ? QString() : native.left(cut + 1);
}

// A game GOG installed comes with its own DOSBox; elsewhere DOSBox is installed by itself.
QString NoDosEmulatorText(const QString& title, const QString& missingGogDosBox) {
    const QString needs = title + QStringLiteral(" is a DOS program and needs DOSBox to run.\n\n");
    const QString onPath =
        QStringLiteral("DOSBox Staging (dosbox-staging), DOSBox-X (dosbox-x) or DOSBox (dosbox) so "
                       "that its command is on the PATH, then press Launch again.");
    if (missingGogDosBox.isEmpty())
        return needs + QStringLiteral("Please install ") + onPath;
    return needs +
           QStringLiteral("GOG's DOSBox is missing: there is no %1.\n\n"
                          "Please install the game again from GOG, or install ")
               .arg(missingGogDosBox) +
           onPath;
}

QString NotDosNameText(const QString& name) {
    return name + QStringLiteral(" cannot be started in DOSBox: DOS runs only names of at most "
                                 "eight letters or digits, with an extension of at most three, "
                                 "and no blanks or signs such as %.\n\n"
                                 "Please give the program such a name (for example ULTIMA.EXE), "
                                 "choose it with Set Exe, then press Launch again.");
}

// A game in a GOG folder plays as GOG's shortcut starts it, from the same saved game: GOG's
// DOSBox (or one on PATH) in the game's DOSBOX folder, with GOG's configuration files.
int StartGame(const QString& exePath, const QString& workingFolder) {
    const QFileInfo exe(exePath);
    const GogGameFolder gog(exe.absolutePath());
    if (!exe.isFile() || !gog.IsGog() || !QFileInfo(gog.StartFolder()).isDir())
        return ShellOpenFile(exePath, workingFolder);
    return StartDosBox(gog.DosBoxProgram(), gog.DosBoxArguments(), gog.StartFolder());
}

// GOG's own DOSBox where the game's GOG folder lacks it; empty for any other game. Only
// Windows runs that DOSBox, so elsewhere its absence is no cause.
QString MissingGogDosBox(const QString& exePath) {
#ifdef Q_OS_WIN
    const GogGameFolder gog(QFileInfo(exePath).absolutePath());
    if (!gog.IsGog() || !gog.DosBoxProgram().isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir(gog.StartFolder()).filePath("DOSBox.exe"));
#else
    Q_UNUSED(exePath);
    return {};
#endif
}

// Where the game's program is likely to be: the folder of its saved game, or for a saved game
// in the folder GOG lays over the game's (cloud_saves), the game's folder above it. Empty when
// no saved game is known or its folder is gone.
QString GameFolderOf(const QString& title, const QString& savedGame) {
    QString path = savedGame;
    if (path.isEmpty())
        ReadSetting(title + " Saved Game Path", path);
    if (path.isEmpty())
        return {};
    const GogGameFolder gog = GogGameFolder::Holding(path);
    const QString folder = gog.IsGog() ? gog.Folder() : QFileInfo(path).absolutePath();
    return QFileInfo(folder).isDir() ? QDir::toNativeSeparators(folder) : QString();
}

} // namespace

QString SetExecutable(const QString& title, QString& exePath, const QString& savedGame) {
    const QString filter = title + " Executable | *.*||";
    const QString chosen = Dialogs().ChooseFileToOpen(QApplication::activeWindow(), filter,
                                                      GameFolderOf(title, savedGame),
                                                      QStringLiteral("Choose the game's program"));
    if (chosen.isEmpty())
        return QStringLiteral("Error ! No Path selected...");
    // Stored with the platform's own separators, as its users write paths.
    exePath = QDir::toNativeSeparators(chosen);
    WriteSetting(title + " Exe Path", exePath);
    return title + " Exe Path set";
}

QString LaunchGame(const QString& title, QString& exePath, const QString& savedGame) {
    if (exePath.isEmpty())
        SetExecutable(title, exePath, savedGame);
    const QString workingFolder = WorkingFolderOf(exePath);
    if (exePath.isEmpty())
        return {};

    const QString name = QFileInfo(exePath).fileName();
    QWidget* window = QApplication::activeWindow();
    switch (StartGame(exePath, workingFolder)) {
    case ShellResult::Started:
        return QStringLiteral("Started %1 in %2")
            .arg(name, QDir::toNativeSeparators(QFileInfo(exePath).absolutePath()));
    case ShellResult::FileNotFound:
        Dialogs().ShowMessage(window, QStringLiteral("Error, File not found"),
                              MessageIcon::Exclamation);
        return QStringLiteral("%1 not found: choose the game with Set Exe").arg(exePath);
    case ShellResult::NoDosEmulator: {
        const QString missing = MissingGogDosBox(exePath);
        Dialogs().ShowMessage(window, NoDosEmulatorText(title, missing), MessageIcon::Exclamation);
        return missing.isEmpty()
                   ? QStringLiteral("%1 not started: DOSBox is not installed").arg(name)
                   : QStringLiteral("%1 not started: %2 is missing").arg(name, missing);
    }
    case ShellResult::NotDosName:
        Dialogs().ShowMessage(window, NotDosNameText(name), MessageIcon::Exclamation);
        return QStringLiteral("%1 not started: DOS cannot run a program of that name").arg(name);
    case ShellResult::PathNotFound:
        return QStringLiteral("%1 not started: its folder cannot be found").arg(name);
    case ShellResult::AccessDenied:
        return QStringLiteral("%1 not started: access denied").arg(name);
    case ShellResult::NoAssociation:
        return QStringLiteral("%1 not started: no program is set to open it").arg(name);
    default:
        return QStringLiteral("%1 not started: the system cannot run it").arg(name);
    }
}
