#include "pages/Launcher.h"
#include "games/u1/CUltimaI.h"
#include "platform/SettingsStore.h"
#include "support/PageDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/UltimaIFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

#ifndef Q_OS_WIN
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
#endif

// What a detached program recorded, once it has finished recording.
QString WaitForOutput(const QString& path) {
    if (!QTest::qWaitFor([&] { return QFile::exists(path + ".done"); }, 5000))
        return QStringLiteral("(nothing recorded)");
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// A program the system starts itself, not through DOSBox, and what a named program's file is
// called there.
#ifdef Q_OS_WIN
constexpr const char* NativeGame = "ultima.exe";
constexpr const char* ProgramSuffix = ".exe";
#else
constexpr const char* NativeGame = "ultima.sh";
constexpr const char* ProgramSuffix = "";
#endif

// Puts at path a program that records into output its name without extension, one argument a
// line and the folder it runs in. Windows runs no shell scripts: there it is a copy of our own
// fake program, told where to record through the environment.
void WriteFakeProgram(const QString& path, const QString& output) {
#ifdef Q_OS_WIN
    qputenv("TARNWICK_FAKE_OUTPUT", QDir::toNativeSeparators(output).toLocal8Bit());
    ASSERT_TRUE(
        QFile::copy(QCoreApplication::applicationDirPath() + "/tarnwick_fake_program.exe", path));
#else
    WriteScript(path, Recording(output, "n=${0##*/}\necho \"${n%.*}\"\n"
                                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n"
                                        "pwd -P\n"));
#endif
}

// What the status line says once the game started.
QString StartedText(const QString& name, const QString& folder) {
    return "Started " + name + " in " + QDir::toNativeSeparators(folder);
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
    // Windows keeps a folder while a program started in it is still ending.
    void TearDown() override {
        (void)QTest::qWaitFor([this] { return Temp.remove(); }, 5000);
    }

    QString WriteGame(const QString& name) {
        const QString path = GameFolder + '/' + name;
        WriteFakeProgram(path, Output);
        return path;
    }

    // What the game records when it starts in its folder, without arguments.
    QString GameStarted() const { return "ultima\n" + QDir(GameFolder).canonicalPath() + '\n'; }

    QTemporaryDir Temp;
    QString GameFolder;
    QString Output;
    ScriptedDialogs Dialogs;
};

TEST_F(Launcher, FirstLaunchAsksForTheGameRemembersItAndStartsItInItsFolder) {
    const QString game = WriteGame(NativeGame);
    Dialogs.OpenAnswers.enqueue(game);
    QString exePath;

    LaunchGame("Ultima I", exePath);

    ASSERT_EQ(Dialogs.OpenCalls.size(), 1);
    EXPECT_EQ(Dialogs.OpenCalls[0].Filter, "Ultima I Executable | *.*||");
    EXPECT_EQ(Dialogs.OpenCalls[0].InitialPath, "");
    EXPECT_EQ(Dialogs.OpenCalls[0].Title, "Choose the game's program");
    // Kept as the system writes paths, as the player reads and pastes them.
    EXPECT_EQ(exePath, QDir::toNativeSeparators(game));
    EXPECT_EQ(Setting("Ultima I Exe Path"), QDir::toNativeSeparators(game));
    EXPECT_EQ(WaitForOutput(Output), GameStarted());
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
    QString exePath = WriteGame(NativeGame);

    LaunchGame("Ultima I", exePath);

    EXPECT_TRUE(Dialogs.OpenCalls.isEmpty());
    EXPECT_EQ(WaitForOutput(Output), GameStarted());
}

TEST_F(Launcher, BareFileNameStartsInTheCurrentFolder) {
    WriteGame(NativeGame);
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(GameFolder));
    QString exePath = NativeGame;

    LaunchGame("Ultima I", exePath);
    const QString output = WaitForOutput(Output);
    QDir::setCurrent(saved);

    EXPECT_EQ(output, GameStarted());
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

TEST(LauncherOnAPage, LaunchThatStartsNothingSaysSoOnTheStatusLine) {
    QSettings("Morvand", "Tarnwick").clear();
    PageDriver<CUltimaI> driver;
    const QString gone = QDir::toNativeSeparators(driver.PathOf("ULTIMA.EXE"));
    driver.Dialogs.OpenAnswers.enqueue(gone);
    driver.Click(PageControl::SetExe);

    driver.Click(PageControl::Launch);

    EXPECT_EQ(driver.Status(), gone + " not found: choose the game with Set Exe");
}

// A game that starts after a failed Launch, the player having put it back, says so instead.
TEST(LauncherOnAPage, LaunchThatStartsTheGameReplacesAnEarlierFailure) {
    QSettings("Morvand", "Tarnwick").clear();
    PageDriver<CUltimaI> driver;
    const QString game = driver.PathOf(NativeGame);
    driver.Dialogs.OpenAnswers.enqueue(game);
    driver.Click(PageControl::SetExe);
    driver.Click(PageControl::Launch);
    ASSERT_EQ(driver.Status(), game + " not found: choose the game with Set Exe");
    const QString output = driver.Folder.filePath("started.txt");
    WriteFakeProgram(game, output);

    driver.Click(PageControl::Launch);

    EXPECT_EQ(driver.Status(), StartedText(NativeGame, driver.Folder.path()));
    EXPECT_NE(WaitForOutput(output), "(nothing recorded)");
}

// Which saved game a page knows, and where the chooser of the game's program starts then.
struct ChooserCase {
    const char* Opened;     // open in the page; empty: none
    const char* Remembered; // the game's last saved game; empty: none
    const char* StartsIn;   // empty: no folder given, the dialog's own
};

void PrintTo(const ChooserCase& row, std::ostream* out) {
    *out << "opened '" << row.Opened << "', remembered '" << row.Remembered << "'";
}

class LauncherChooser : public ::testing::TestWithParam<ChooserCase> {};

// Set Exe, and Launch before any program is known, look in the saved game's folder first.
TEST_P(LauncherChooser, StartsInTheFolderOfTheSavedGame) {
    const ChooserCase& row = GetParam();
    QSettings("Morvand", "Tarnwick").clear();
    PageDriver<CUltimaI> driver;
    const auto path = [&](const char* relative) {
        return QDir::toNativeSeparators(driver.Folder.filePath(relative));
    };
    // GOG lays cloud_saves over the game's folder, named by its configuration files.
    ASSERT_TRUE(QDir().mkpath(driver.Folder.filePath("GOG/cloud_saves")));
    for (const char* config : {"GOG/dosboxULTIMA1.conf", "GOG/dosboxULTIMA1_single.conf"})
        driver.WriteFile(config, "[autoexec]\n");
    for (const char* folder : {"Open", "Ultima I"})
        ASSERT_TRUE(QDir().mkpath(driver.Folder.filePath(folder)));
    if (*row.Remembered)
        WriteSetting("Ultima I Saved Game Path", path(row.Remembered));
    if (*row.Opened)
        driver.OpenFile(row.Opened, UltimaIFile::Bytes());

    driver.Click(PageControl::SetExe);
    driver.Click(PageControl::Launch);

    QList<ScriptedDialogs::OpenCall> chooser = driver.Dialogs.OpenCalls;
    if (*row.Opened)
        chooser.removeFirst(); // the page's own Open
    ASSERT_EQ(chooser.size(), 2);
    const QString startsIn = *row.StartsIn ? path(row.StartsIn) : QString();
    for (const ScriptedDialogs::OpenCall& call : chooser) {
        EXPECT_EQ(call.InitialPath, startsIn);
        EXPECT_EQ(call.Title, "Choose the game's program");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherChooser,
    ::testing::Values(ChooserCase{"", "", ""}, ChooserCase{"", "Ultima I/PLAYER1.U1", "Ultima I"},
                      ChooserCase{"Open/PLAYER1.U1", "Ultima I/PLAYER1.U1", "Open"},
                      ChooserCase{"", "GOG/cloud_saves/PLAYER1.U1", "GOG"},
                      ChooserCase{"", "Gone/PLAYER1.U1", ""}));

TEST_F(Launcher, SetExecutableKeepsTheFirstChoiceWhenTheSecondIsCancelled) {
    const QString game = GameFolder + "/ULTIMA.EXE";
    Dialogs.OpenAnswers.enqueue(game);
    QString exePath;

    EXPECT_EQ(SetExecutable("Ultima I", exePath), "Ultima I Exe Path set");
    EXPECT_EQ(SetExecutable("Ultima I", exePath), "Error ! No Path selected...");

    // Kept as the system writes paths, as the player reads and pastes them.
    EXPECT_EQ(exePath, QDir::toNativeSeparators(game));
    EXPECT_EQ(Setting("Ultima I Exe Path"), QDir::toNativeSeparators(game));
    ASSERT_EQ(Dialogs.OpenCalls.size(), 2);
    EXPECT_EQ(Dialogs.OpenCalls[1].Filter, "Ultima I Executable | *.*||");
}

// Stands in for each named DOSBox in a folder of its own, put first and alone on PATH; each
// records its name, one argument a line, and the folder it runs in.
class FakeDosBoxes {
public:
    FakeDosBoxes(const QString& bin, const QString& output, const QStringList& names) : Path(bin) {
        QDir().mkpath(bin);
        for (const QString& name : names)
            WriteFakeProgram(bin + '/' + name + ProgramSuffix, output);
    }

private:
    PathOverride Path;
};

struct DosCase {
    QStringList Installed;
    QString Game;
    QString Chosen;
    QStringList Options;
};

// Names a case in test listings instead of dumping its bytes.
void PrintTo(const DosCase& row, std::ostream* out) {
    *out << row.Game.toStdString() << " with " << row.Installed.join(", ").toStdString();
}

// What every flavour is told: no path text, only the folder it starts in mounted.
QStringList RunAndQuit(const QString& game) {
    return {"-c", "MOUNT C .", "-c", "C:", "-c", game, "-c", "EXIT"};
}

class LauncherDos : public Launcher, public ::testing::WithParamInterface<DosCase> {};

TEST_P(LauncherDos, RunsTheGameInTheFirstDosBoxFoundAndQuitsWithIt) {
    const DosCase& row = GetParam();
#ifdef Q_OS_WIN
    if (row.Game.endsWith(".bat", Qt::CaseInsensitive))
        GTEST_SKIP() << "Windows runs a batch file itself, not in DOSBox";
#endif
    const FakeDosBoxes dosBoxes(Temp.filePath("bin"), Output, row.Installed);
#ifdef Q_OS_WIN
    // A DOS program, which Windows cannot start.
    QFile(GameFolder + '/' + row.Game).open(QIODevice::WriteOnly);
#else
    // Disks shared with DOS mark every file executable: the name must still win.
    WriteScript(GameFolder + '/' + row.Game, "exit 1\n");
#endif
    QString exePath = GameFolder + '/' + row.Game;

    EXPECT_EQ(LaunchGame("Ultima I", exePath), StartedText(row.Game, GameFolder));

    const QStringList expected = QStringList{row.Chosen} + row.Options + RunAndQuit(row.Game) +
                                 QStringList{QDir(GameFolder).canonicalPath()};
    EXPECT_EQ(WaitForOutput(Output), expected.join('\n') + '\n');
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherDos,
    ::testing::Values(
        DosCase{{"dosbox"}, "ULTIMA.EXE", "dosbox", {}},
        DosCase{{"dosbox-x"}, "ult3.com", "dosbox-x", {"-fastlaunch"}},
        DosCase{{"dosbox-staging"}, "Play.Bat", "dosbox-staging", {}},
        DosCase{{"dosbox", "dosbox-x", "dosbox-staging"}, "ULTIMA.EXE", "dosbox-staging", {}},
        DosCase{{"dosbox", "dosbox-x"}, "ULTIMA.EXE", "dosbox-x", {"-fastlaunch"}}),
    [](const ::testing::TestParamInfo<DosCase>& info) {
        QString name = info.param.Installed.join("_or_") + "_runs_" + info.param.Game;
        return name.replace(QRegularExpression("[^A-Za-z0-9_]"), "_").toStdString();
    });

// A folder's name is never read by DOSBox as commands, whatever it holds: DOSBox is only
// started in it.
TEST_F(Launcher, NoFolderNameReachesDosBoxAsCommands) {
    const QString folderNames[] = {"x\nMOUNT D /tmp\nDEL D:\\FILE.TXT\nREM ", "Bob \"the\" Avatar",
                                   "100% Ultima", "Ultima; III", "Ultima & Co"};
    const FakeDosBoxes dosBoxes(Temp.filePath("bin"), Output, {"dosbox"});
    for (const QString& folderName : folderNames) {
#ifdef Q_OS_WIN
        // Names Windows cannot hold.
        if (folderName.contains('\n') || folderName.contains('"'))
            continue;
#endif
        const QString folder = Temp.filePath(folderName);
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile(folder + "/ULTIMA3.COM").open(QIODevice::WriteOnly);
        QString exePath = folder + "/ULTIMA3.COM";
        QFile::remove(Output + ".done");

        EXPECT_EQ(LaunchGame("Ultima III", exePath), StartedText("ULTIMA3.COM", folder));

        const QStringList expected = QStringList{"dosbox"} + RunAndQuit("ULTIMA3.COM") +
                                     QStringList{QDir(folder).canonicalPath()};
        EXPECT_EQ(WaitForOutput(Output), expected.join('\n') + '\n') << folderName.toStdString();
    }
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// A game in a GOG folder starts as GOG's shortcut starts it: DOSBox in the DOSBOX folder, with
// GOG's two configuration files as -conf, in their order, and nothing else on its command line.
TEST_F(Launcher, GameInAGogFolderStartsWithGogsConfigurationFiles) {
    const FakeDosBoxes dosBoxes(Temp.filePath("bin"), Output, {"dosbox"});
    const QString game = Temp.filePath("GOG Games/Ultima 4 - Quest of the Avatar");
    ASSERT_TRUE(QDir().mkpath(game + "/DOSBOX"));
    WriteFakeProgram(game + "/DOSBOX/DOSBox.exe", Output);
    for (const char* name : {"/dosboxULTIMA4.conf", "/dosboxULTIMA4_single.conf"}) {
        QFile config(game + name);
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("[autoexec]\nmount C \"..\"\nc:\nultima.com\nexit\n");
    }
    QFile(game + "/ULTIMA.COM").open(QIODevice::WriteOnly);
    QString exePath = game + "/ULTIMA.COM";

    EXPECT_EQ(LaunchGame("Ultima IV", exePath), StartedText("ULTIMA.COM", game));

#ifdef Q_OS_WIN
    // Windows runs GOG's own DOSBox.
    const QString dosBox = "DOSBox";
#else
    const QString dosBox = "dosbox";
#endif
    const QStringList expected = {dosBox,
                                  "-conf",
                                  QDir::toNativeSeparators(game + "/dosboxULTIMA4.conf"),
                                  "-conf",
                                  QDir::toNativeSeparators(game + "/dosboxULTIMA4_single.conf"),
                                  QDir(game + "/DOSBOX").canonicalPath()};
    EXPECT_EQ(WaitForOutput(Output), expected.join('\n') + '\n');
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// A name DOS cannot start would leave DOSBox saying "Illegal command" and quitting at once:
// the player hears why instead, and DOSBox is not started.
TEST_F(Launcher, DosGameWhoseNameDosCannotRunIsRefusedWithTheReason) {
    const QString names[] = {"ULTIMA3LONGNAME.COM",
                             "ULTIMA 3.EXE",
                             "U%3.EXE",
                             "ULT.IMA.EXE",
                             QString::fromUtf8("\xc3\x9cLTIMA.EXE"),
                             ".EXE"};
    const FakeDosBoxes dosBoxes(Temp.filePath("bin"), Output, {"dosbox"});
    for (const QString& name : names) {
        QFile(GameFolder + '/' + name).open(QIODevice::WriteOnly);
        QString exePath = GameFolder + '/' + name;
        Dialogs.Messages.clear();

        const QString status = LaunchGame("Ultima III", exePath);

        EXPECT_EQ(status, name + " not started: DOS cannot run a program of that name")
            << status.toStdString();
        ASSERT_EQ(Dialogs.Messages.size(), 1) << name.toStdString();
        EXPECT_TRUE(Dialogs.Messages[0].Text.startsWith(name + " cannot be started in DOSBox"))
            << Dialogs.Messages[0].Text.toStdString();
        EXPECT_TRUE(Dialogs.Messages[0].Text.contains("Set Exe"));
    }
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(Output + ".done")) << "DOSBox was started";
}

// GOG's DOSBox gone from a GOG folder, with or without its DOSBOX folder: on Windows, which runs
// that DOSBox, the player hears which file is missing; elsewhere DOSBox comes from the PATH.
TEST_F(Launcher, GogGameWithoutDosBoxNamesTheMissingFile) {
    const QTemporaryDir emptyBin;
    const PathOverride path(emptyBin.path());
    const QString game = Temp.filePath("GOG Games/Ultima 4");
    for (const bool withFolder : {true, false}) {
        ASSERT_TRUE(QDir(game).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(withFolder ? game + "/DOSBOX" : game));
        for (const char* name : {"/dosboxULTIMA4.conf", "/dosboxULTIMA4_single.conf"})
            QFile(game + name).open(QIODevice::WriteOnly);
        QFile(game + "/ULTIMA.COM").open(QIODevice::WriteOnly);
        QString exePath = game + "/ULTIMA.COM";
        Dialogs.Messages.clear();

        const QString status = LaunchGame("Ultima IV", exePath);

        ASSERT_EQ(Dialogs.Messages.size(), 1);
        const QString text = Dialogs.Messages[0].Text;
#ifdef Q_OS_WIN
        const QString missing = QDir::toNativeSeparators(game + "/DOSBOX/DOSBox.exe");
        EXPECT_EQ(status, "ULTIMA.COM not started: " + missing + " is missing") << withFolder;
        EXPECT_TRUE(text.contains("GOG's DOSBox is missing: there is no " + missing + "."))
            << text.toStdString();
#else
        EXPECT_EQ(status, "ULTIMA.COM not started: DOSBox is not installed") << withFolder;
        EXPECT_FALSE(text.contains("DOSBox.exe")) << text.toStdString();
#endif
        EXPECT_TRUE(text.contains("on the PATH")) << text.toStdString();
    }
}

TEST_F(Launcher, DosGameWithoutDosBoxSaysWhatToInstall) {
    const QTemporaryDir emptyBin;
    const PathOverride path(emptyBin.path());
    QFile(GameFolder + "/ULTIMA.EXE").open(QIODevice::WriteOnly);
    QString exePath = GameFolder + "/ULTIMA.EXE";

    EXPECT_EQ(LaunchGame("Ultima I", exePath), "ULTIMA.EXE not started: DOSBox is not installed");

    ASSERT_EQ(Dialogs.Messages.size(), 1);
    const QString text = Dialogs.Messages[0].Text;
    EXPECT_TRUE(text.startsWith("Ultima I is a DOS program")) << text.toStdString();
    for (const char* install : {"dosbox-staging", "dosbox-x", "dosbox"})
        EXPECT_TRUE(text.contains(install)) << install;
    EXPECT_EQ(Dialogs.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_EQ(exePath, GameFolder + "/ULTIMA.EXE");
}

} // namespace
