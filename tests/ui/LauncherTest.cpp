#include "pages/Launcher.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Writes an executable shell script; only shell built-ins in it, so it runs with any PATH.
void WriteScript(const QString& path, const QByteArray& body) {
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + body);
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
}

// Script lines that write what commands print into output, then mark it complete.
QByteArray Recording(const QString& output, const QByteArray& commands) {
    const QByteArray file = "'" + QFile::encodeName(output) + "'";
    return "{\n" + commands + "} > " + file + "\n: > " + file.chopped(1) + ".done'\n";
}

// What a detached program recorded, once it has finished recording.
QString WaitForOutput(const QString& path) {
    if (!QTest::qWaitFor([&] { return QFile::exists(path + ".done"); }, 5000))
        return QStringLiteral("(nothing recorded)");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

QString Setting(const QString& name) {
    QString value;
    ReadSetting(name, value);
    return value;
}

// Points PATH at one folder for the test's lifetime, so no real DOSBox is found.
class PathOverride {
public:
    explicit PathOverride(const QString& folder) : Saved(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(folder));
    }
    ~PathOverride() { qputenv("PATH", Saved); }

private:
    QByteArray Saved;
};

class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Temp.isValid());
        QSettings("Morvand", "Tarnwick").clear();
        // A blank in the folder name, as in "C:\Program Files".
        GameFolder = Temp.filePath("Ultima I");
        ASSERT_TRUE(QDir().mkpath(GameFolder));
        Output = Temp.filePath("started.txt");
    }

    // A game that notes the folder it runs in.
    QString WriteGame(const QString& name) {
        const QString path = GameFolder + '/' + name;
        WriteScript(path, Recording(Output, "pwd -P\n"));
        return path;
    }

    QTemporaryDir Temp;
    QString GameFolder;
    QString Output;
    ScriptedDialogs Dialogs;
};

TEST_F(Launcher, FirstLaunchAsksForTheGameRemembersItAndStartsItInItsFolder) {
    const QString game = WriteGame("ultima.sh");
    Dialogs.OpenAnswers.enqueue(game);
    QString exePath;

    LaunchGame("Ultima I", exePath);

    ASSERT_EQ(Dialogs.OpenCalls.size(), 1);
    EXPECT_EQ(Dialogs.OpenCalls[0].Filter, "Ultima I Executable | *.*||");
    EXPECT_EQ(Dialogs.OpenCalls[0].InitialPath, "");
    EXPECT_EQ(exePath, game);
    EXPECT_EQ(Setting("Ultima I Exe Path"), game);
    EXPECT_EQ(WaitForOutput(Output), QDir(GameFolder).canonicalPath() + '\n');
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(Launcher, CancelledChoiceStartsNothingAndSaysNothing) {
    QString exePath;

    LaunchGame("Ultima I", exePath);

    EXPECT_EQ(Dialogs.OpenCalls.size(), 1);
    EXPECT_EQ(exePath, "");
    QString stored;
    EXPECT_FALSE(ReadSetting("Ultima I Exe Path", stored));
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(Launcher, KnownGameStartsWithoutAsking) {
    QString exePath = WriteGame("ultima.sh");

    LaunchGame("Ultima I", exePath);

    EXPECT_TRUE(Dialogs.OpenCalls.isEmpty());
    EXPECT_EQ(WaitForOutput(Output), QDir(GameFolder).canonicalPath() + '\n');
}

TEST_F(Launcher, BareFileNameStartsInTheCurrentFolder) {
    WriteGame("ultima.sh");
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(GameFolder));
    QString exePath = "ultima.sh";

    LaunchGame("Ultima I", exePath);
    const QString output = WaitForOutput(Output);
    QDir::setCurrent(saved);

    EXPECT_EQ(output, QDir(GameFolder).canonicalPath() + '\n');
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(Launcher, DeletedGameReportsFileNotFoundAndKeepsThePath) {
    const QString gone = GameFolder + "/ULTIMA.EXE";
    WriteSetting("Ultima I Exe Path", gone);
    QString exePath = gone;

    LaunchGame("Ultima I", exePath);

    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Error, File not found");
    EXPECT_EQ(Dialogs.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_EQ(exePath, gone);
    EXPECT_EQ(Setting("Ultima I Exe Path"), gone);
    EXPECT_TRUE(Dialogs.OpenCalls.isEmpty());
}

TEST_F(Launcher, SetExecutableKeepsTheFirstChoiceWhenTheSecondIsCancelled) {
    const QString game = GameFolder + "/ULTIMA.EXE";
    Dialogs.OpenAnswers.enqueue(game);
    QString exePath;

    EXPECT_EQ(SetExecutable("Ultima I", exePath), "Ultima I Exe Path set");
    EXPECT_EQ(SetExecutable("Ultima I", exePath), "Error ! No Path selected...");

    EXPECT_EQ(exePath, game);
    EXPECT_EQ(Setting("Ultima I Exe Path"), game);
    ASSERT_EQ(Dialogs.OpenCalls.size(), 2);
    EXPECT_EQ(Dialogs.OpenCalls[1].Filter, "Ultima I Executable | *.*||");
}

struct DosCase {
    QStringList Installed;
    QString Game;
    QString Chosen;
    QStringList Arguments; // %F stands for the game's folder
};

// Names a case in test listings instead of dumping its bytes.
void PrintTo(const DosCase& row, std::ostream* out) {
    *out << row.Game.toStdString() << " with " << row.Installed.join(", ").toStdString();
}

class LauncherDos : public Launcher, public ::testing::WithParamInterface<DosCase> {};

TEST_P(LauncherDos, RunsTheGameInTheFirstDosBoxFoundAndQuitsWithIt) {
    const DosCase& row = GetParam();
    const QString bin = Temp.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // Each stand-in records its name, one argument a line, and the folder it runs in.
    for (const QString& name : row.Installed)
        WriteScript(
            bin + '/' + name,
            Recording(Output, "echo " + name.toLatin1() +
                                  "\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\npwd -P\n"));
    // Disks shared with DOS mark every file executable: the name must still win.
    WriteScript(GameFolder + '/' + row.Game, "exit 1\n");
    const PathOverride path(bin);
    QString exePath = GameFolder + '/' + row.Game;

    LaunchGame("Ultima I", exePath);

    QStringList expected = {row.Chosen};
    for (QString argument : row.Arguments)
        expected << argument.replace("%F", GameFolder);
    expected << QDir(GameFolder).canonicalPath();
    EXPECT_EQ(WaitForOutput(Output), expected.join('\n') + '\n');
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

QStringList Mounted(const QString& game, const QStringList& before = {}) {
    return before + QStringList{"-c", "MOUNT C \"%F\"", "-c", "C:", "-c", game, "-c", "EXIT"};
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherDos,
    ::testing::Values(
        DosCase{{"dosbox"}, "ULTIMA.EXE", "dosbox", Mounted("ULTIMA.EXE")},
        DosCase{{"dosbox-x"}, "ult3.com", "dosbox-x", Mounted("ult3.com", {"-fastlaunch"})},
        DosCase{{"dosbox-staging"}, "Play.Bat", "dosbox-staging", {"%F/Play.Bat"}},
        DosCase{{"dosbox", "dosbox-x", "dosbox-staging"},
                "ULTIMA.EXE",
                "dosbox-staging",
                {"%F/ULTIMA.EXE"}},
        DosCase{{"dosbox", "dosbox-x"},
                "ULTIMA.EXE",
                "dosbox-x",
                Mounted("ULTIMA.EXE", {"-fastlaunch"})}),
    [](const ::testing::TestParamInfo<DosCase>& info) {
        QString name = info.param.Installed.join("_or_") + "_runs_" + info.param.Game;
        return name.replace(QRegularExpression("[^A-Za-z0-9_]"), "_").toStdString();
    });

TEST_F(Launcher, DosGameWithoutDosBoxSaysWhatToInstall) {
    const QTemporaryDir emptyBin;
    const PathOverride path(emptyBin.path());
    QFile(GameFolder + "/ULTIMA.EXE").open(QIODevice::WriteOnly);
    QString exePath = GameFolder + "/ULTIMA.EXE";

    LaunchGame("Ultima I", exePath);

    ASSERT_EQ(Dialogs.Messages.size(), 1);
    const QString text = Dialogs.Messages[0].Text;
    EXPECT_TRUE(text.startsWith("Ultima I is a DOS program")) << text.toStdString();
    for (const char* install : {"dosbox-staging", "dosbox-x", "dosbox"})
        EXPECT_TRUE(text.contains(install)) << install;
    EXPECT_EQ(Dialogs.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_EQ(exePath, GameFolder + "/ULTIMA.EXE");
}

} // namespace
