#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

struct Outcome {
    int Status = -1;
    QString Out, Err;
};

// The program as a player's script starts it: no display of any kind, as a command must not
// need one, and its backups in dataFolder rather than the user's data. prepare sets the process
// up before it starts (where its output goes, its environment, a shell to start it through);
// started talks to it once it runs (what it reads). A command that does not end within a minute
// fails the test rather than hanging it.
inline Outcome RunCommand(const QString& dataFolder, const QStringList& arguments,
                          const std::function<void(QProcess&)>& prepare,
                          const std::function<void(QProcess&)>& started) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("XDG_DATA_HOME", dataFolder);
    process.setProcessEnvironment(environment);
    process.setProgram(
        QDir(QCoreApplication::applicationDirPath()).filePath(TARNWICK_COMMAND_PROGRAM));
    process.setArguments(arguments);
    if (prepare)
        prepare(process);
    process.start();
    started(process);
    EXPECT_TRUE(process.waitForFinished(60000)) << "the command did not end";
    // Lines end as the system ends them in text output: "\r\n" on Windows.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromLocal8Bit(bytes).replace("\r\n", "\n");
    };
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            text(process.readAllStandardOutput()), text(process.readAllStandardError())};
}
