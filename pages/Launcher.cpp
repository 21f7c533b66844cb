#include "pages/Launcher.h"

#include "platform/DialogSeam.h"
#include "platform/SettingsStore.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace {

// The path up to and including its last separator; empty for a bare file name.
QString WorkingFolderOf(const QString& exePath) {
    const QString native = QDir::toNativeSeparators(exePath);
    const qsizetype cut = native.lastIndexOf(QDir::separator());
    return cut < 0 ? QString() : native.left(cut + 1);
}

QString NoDosEmulatorText(const QString& title) {
    return title +
           QStringLiteral(" is a DOS program and needs DOSBox to run.\n\n"
                          "Please install DOSBox Staging (dosbox-staging), DOSBox-X (dosbox-x) "
                          "or DOSBox (dosbox) so that its command is on the PATH, "
                          "then press Launch again.");
}

} // namespace

QString SetExecutable(const QString& title, QString& exePath) {
    const QString filter = title + " Executable | *.*||";
    const QString chosen = Dialogs().ChooseFileToOpen(QApplication::activeWindow(), filter, {});
    if (chosen.isEmpty())
        return QStringLiteral("Error ! No Path selected...");
    // Stored with the platform's own separators, as its users write paths.
    exePath = QDir::toNativeSeparators(chosen);
    WriteSetting(title + " Exe Path", exePath);
    return title + " Exe Path set";
}

void LaunchGame(const QString& title, QString& exePath) {
    if (exePath.isEmpty())
        SetExecutable(title, exePath);
    const QString workingFolder = WorkingFolderOf(exePath);
    if (exePath.isEmpty())
        return;

    // Every other result, success or failure, passes in silence.
    switch (ShellOpenFile(exePath, workingFolder)) {
    case ShellResult::FileNotFound:
        Dialogs().ShowMessage(QApplication::activeWindow(), QStringLiteral("Error, File not found"),
                              MessageIcon::Exclamation);
        break;
    case ShellResult::NoDosEmulator:
        Dialogs().ShowMessage(QApplication::activeWindow(), NoDosEmulatorText(title),
                              MessageIcon::Exclamation);
        break;
    default:
        break;
    }
}
