// The commands as a player's script runs them: the program started with its arguments, its
// output, its exit status and the file's bytes afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "../support/CommandRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << qPrintable(text);
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        // An Ultima IV party of zeros, but for a leader and some gold.
        QByteArray party(502, '\0');
        party.replace(0x1C, 4, "Iolo");
        party[0x144] = char(200);
        Party = Put("PARTY.SAV", party);
    }

    QString Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    Outcome Run(const QStringList& arguments, const QByteArray& input = {}) const {
        return RunWith(arguments, {}, [&input](QProcess& process) {
            process.write(input);
            process.closeWriteChannel();
        });
    }

    Outcome RunWith(const QStringList& arguments, const std::function<void(QProcess&)>& prepare,
                    const std::function<void(QProcess&)>& started) const {
        return RunCommand(Folder.filePath("data"), arguments, prepare, started);
    }

    // The window's start, with no display set unless environment ("NAME=VALUE") sets one, and
    // the settings and Wayland's runtime folder the test's own.
    Outcome StartWindow(const QStringList& arguments, const QStringList& environment = {}) const {
        return RunWith(
            arguments,
            [&](QProcess& process) {
                QProcessEnvironment changed = process.processEnvironment();
                changed.insert("XDG_CONFIG_HOME", Folder.filePath("config"));
                changed.insert("XDG_RUNTIME_DIR", Folder.path());
                for (const QString& each : environment)
                    changed.insert(each.section('=', 0, 0), each.section('=', 1));
                process.setProcessEnvironment(changed);
            },
            [](QProcess& process) { process.closeWriteChannel(); });
    }

    // With standard output a pipe whose reading end is closed before the program writes.
    Outcome RunIntoClosedPipe(const QStringList& arguments) const {
        const auto noInput = [](QProcess& process) { process.closeWriteChannel(); };
#ifdef Q_OS_WIN
        // A pipe of the test's own, closed once the program holds its writing end.
        const QString name =
            QStringLiteral(R"(\\.\pipe\tarnwick-test-%1)").arg(QCoreApplication::applicationPid());
        const HANDLE reading =
            ::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(name.utf16()), PIPE_ACCESS_INBOUND,
                               PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
        EXPECT_NE(reading, INVALID_HANDLE_VALUE);
        return RunWith(
            arguments, [&name](QProcess& process) { process.setStandardOutputFile(name); },
            [&](QProcess& process) {
                ::CloseHandle(reading);
                noInput(process);
            });
#else
        // A pipe of the program's own, its reading end closed before the program runs.
        return RunWith(
            arguments,
            [](QProcess& process) {
                process.setChildProcessModifier([] {
                    int ends[2];
                    if (::pipe(ends) == 0) {
                        ::close(ends[0]);
                        ::dup2(ends[1], STDOUT_FILENO);
                        ::close(ends[1]);
                    }
                });
            },
            noInput);
#endif
    }

    QTemporaryDir Folder;
    QString Party;
};

TEST_F(CommandLine, GetAndSetReadAndWriteFieldsByPath) {
    const Outcome got = Run({"get", Party, "gold", "characters.0.name", "characters.*.class"});
    EXPECT_EQ(got.Status, 0) << qPrintable(got.Err);
    EXPECT_EQ(got.Out.split('\n').mid(0, 3), QStringList({"200", "Iolo", "Mage"}));

    const QByteArray before = Bytes(Party);
    const Outcome set = Run({"set", Party, "gold=max", "characters.*.strength=50"});
    EXPECT_EQ(set.Status, 0) << qPrintable(set.Err);
    EXPECT_TRUE(set.Out.startsWith("characters.0.strength: 0 -> 50\n"));
    EXPECT_TRUE(set.Out.contains("gold: 200 -> 9999\n"));
    QByteArray expected = before;
    expected[0x144] = char(0x0F), expected[0x145] = char(0x27); // 9999
    for (int k = 0; k < 8; ++k)
        expected[0x08 + 0x27 * k + 0x06] = 50;
    EXPECT_EQ(Bytes(Party).toHex(), expected.toHex());
#ifndef Q_OS_WIN // where the data folder follows XDG_DATA_HOME
    // The file as it was is kept first, as the window's Save keeps it.
    EXPECT_FALSE(QDir(Folder.filePath("data/Morvand/Tarnwick/backups/Ultima IV"))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .isEmpty());
#endif
}

// A value the game itself will not take is written all the same, with a warning on standard
// error; one the file held already is not warned of again.
TEST_F(CommandLine, AValuePastTheGamesLimitIsWrittenWithAWarning) {
    const Outcome set = Run({"set", Party, "characters.0.strength=80"});
    EXPECT_EQ(set.Status, 0) << qPrintable(set.Err);
    EXPECT_EQ(set.Err.toStdString(),
              "tarnwick: warning: characters.0.strength: 80 is above 50 (Ultima IV sets "
              "it down to 50 when it next raises it)\n"
              "tarnwick: warning: characters.0.strength: 80 is above 70 (Ultima V will "
              "refuse to transfer this party)\n");
    EXPECT_EQ(Bytes(Party)[0x0E], 80);
    const Outcome again = Run({"set", Party, "gold=300"});
    EXPECT_EQ(again.Err.toStdString(), "");
}

// A party member's roster copy is the party file's to edit: the game writes it over at Disperse.
// Written all the same, as the window writes it, and said as the window says it.
TEST_F(CommandLine, AChangeToAPartyMembersRosterCopyWarnsOfDisperse) {
    QByteArray roster(1280, '\0');
    roster.replace(0, 4, "Iolo");
    roster[0x10] = char(0xFF);
    roster.replace(64, 5, "Dupre");
    roster[0x16] = roster[64 + 0x16] = 'H'; // Humans, whose strength goes to 75
    const QString path = Put("ROSTER.ULT", roster);
    const QString warning = "tarnwick: warning: Iolo in the party: the game keeps the party in "
                            "PARTY.ULT and writes it over these changes at Disperse\n";

    const Outcome member = Run({"set", path, "characters.0.strength=44"});
    EXPECT_EQ(member.Status, 0);
    EXPECT_EQ(member.Err.toStdString(), warning.toStdString());
    EXPECT_EQ(Bytes(path)[0x12], 0x44);
    const Outcome outsider = Run({"set", path, "characters.1.strength=44"});
    EXPECT_EQ(outsider.Err.toStdString(), "");

    const QString json = Folder.filePath("roster.json");
    ASSERT_EQ(Run({"export", "-o", json, path}).Status, 0);
    QString text = QString::fromUtf8(Bytes(json));
    const QString strength = "\"strength\": 44";
    const qsizetype first = text.indexOf(strength); // Iolo's
    ASSERT_GE(first, 0);
    text.replace(first, strength.size(), "\"strength\": 45");
    QFile(json).remove();
    Put("roster.json", text.toUtf8());
    const Outcome imported = Run({"import", json, path});
    EXPECT_EQ(imported.Status, 0) << qPrintable(imported.Err);
    EXPECT_EQ(imported.Err.toStdString(), warning.toStdString());
}

TEST_F(CommandLine, EveryProblemIsNamedAndNothingIsWritten) {
    const QByteArray before = Bytes(Party);
    const Outcome set =
        Run({"set", Party, "gold=10000", "luck=1", "characters.0.class=Wizard", "stones.red=true"});
    EXPECT_EQ(set.Status, 1);
    EXPECT_TRUE(set.Err.contains("gold: 10000 is out of range 0..9999"));
    EXPECT_TRUE(set.Err.contains("luck: no such field"));
    EXPECT_TRUE(set.Err.contains("characters.0.class: \"Wizard\" is not one of Mage, Bard"));
    EXPECT_EQ(set.Out, QString());
    EXPECT_EQ(Bytes(Party), before);

    const QString json = Put("wrong.json", R"({"format": "tarnwick-saved-game", "formatVersion": 1,
        "game": "Ultima IV", "fields": {"gold": 9999, "food": -1}})");
    const Outcome imported = Run({"import", json, Party});
    EXPECT_EQ(imported.Status, 1);
    EXPECT_TRUE(imported.Err.contains("food: -1 is out of range 0..9999"));
    EXPECT_EQ(Bytes(Party), before);

    const Outcome dry = Run({"set", Party, "gold=1", "--dry-run"});
    EXPECT_EQ(dry.Status, 0);
    EXPECT_EQ(dry.Out, "would change gold: 200 -> 1\n");
    EXPECT_EQ(Bytes(Party), before);

    // Refused at the write, the change is said as one not made.
    QFile(Party).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const Outcome readOnly = Run({"set", Party, "gold=1"});
    EXPECT_EQ(readOnly.Status, 1);
    EXPECT_TRUE(readOnly.Err.contains("was not written")) << qPrintable(readOnly.Err);
    EXPECT_EQ(readOnly.Out, "would change gold: 200 -> 1\n");
    QFile(Party).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Bytes(Party), before);

    const Outcome noGame = Run({"get", Put("short", "abc"), "gold"});
    EXPECT_EQ(noGame.Status, 1);
    EXPECT_TRUE(noGame.Err.contains("has 3 bytes, which is no saved game's size"));

    // A name the page's rule refuses is refused here too.
    const Outcome name = Run({"set", Party, QStringLiteral("characters.0.name=Io\u00ebo")});
    EXPECT_EQ(name.Status, 1);
    EXPECT_TRUE(name.Err.contains("characters.0.name: ")) << qPrintable(name.Err);
    EXPECT_EQ(Bytes(Party), before);

    // An Apple II roster has a DOS roster's size, but is none.
    QByteArray apple(1280, '\0');
    for (const char letter : QByteArray("IOLO"))
        apple.append(char(uchar(letter) | 0x80));
    apple = apple.right(4) + apple.left(1276);
    const Outcome roster = Run({"get", Put("ROST", apple), "characters.0.name"});
    EXPECT_EQ(roster.Status, 1);
    EXPECT_TRUE(roster.Err.contains("this looks like an Apple II roster; Tarnwick edits the DOS "
                                    "version's files"))
        << qPrintable(roster.Err);
}

// Two commands on one file at once take turns: each reads what the other wrote, so both
// changes reach the file, every time.
TEST_F(CommandLine, TwoSetsAtOnceBothReachTheFile) {
#ifdef Q_OS_WIN
    const int rounds = 3; // each start costs seconds under Wine
#else
    const int rounds = 15;
#endif
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const QString gold = QString::number(1000 + round);
        const QString strength = QString::number(10 + round);
        Outcome first, second;
        std::thread other([&] { first = Run({"set", Party, "gold=" + gold}); });
        second = Run({"set", Party, "characters.0.strength=" + strength});
        other.join();
        EXPECT_EQ(first.Status, 0) << qPrintable(first.Err);
        EXPECT_EQ(second.Status, 0) << qPrintable(second.Err);
        EXPECT_EQ(Run({"get", Party, "gold", "characters.0.strength"}).Out,
                  gold + "\n" + strength + "\n");
    }
}

#ifdef Q_OS_UNIX
// Another user who may write the saved game's folder swaps the file for a link to one of root's
// and back, again and again, while root sets a value: root's file is never written.
TEST_F(CommandLine, ASetNeverWritesThroughALinkAnotherUserSwapsIn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user takes root to play";
    const passwd* other = ::getpwnam("nobody");
    ASSERT_NE(other, nullptr);
    const QByteArray victimBytes(502, 'V');
    const QString victim = Put("victim", victimBytes);
    ASSERT_TRUE(QFile(victim).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir(Folder.path()).mkdir("alice"));
    const QByteArray alice = QFile::encodeName(Folder.filePath("alice"));
    ASSERT_EQ(::chown(alice.constData(), other->pw_uid, other->pw_gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Folder.path()).constData(), 0755), 0);
    const QString party = Folder.filePath("alice/PARTY.SAV");
    const QByteArray native = QFile::encodeName(party);
    const QByteArray partyBytes = Bytes(Party);

    const pid_t swapper = ::fork();
    if (swapper == 0) {
        if (::setgid(other->pw_gid) != 0 || ::setuid(other->pw_uid) != 0)
            ::_exit(1);
        const QByteArray link = alice + "/link", file = alice + "/file";
        for (;;) {
            const int handle = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (handle >= 0) {
                (void)!::write(handle, partyBytes.constData(), size_t(partyBytes.size()));
                ::close(handle);
                ::rename(file.constData(), native.constData());
            }
            ::unlink(link.constData());
            if (::symlink(QFile::encodeName(victim).constData(), link.constData()) == 0)
                ::rename(link.constData(), native.constData());
        }
    }
    ASSERT_GT(swapper, 0);
    for (int round = 0; round < 30; ++round)
        Run({"set", party, "gold=5"});
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    EXPECT_EQ(Bytes(victim), victimBytes);
}
#endif

// fields and schema take a game's name before a file of that name in the current folder; ./u4
// names the file.
TEST_F(CommandLine, AGamesNameWinsOverAFileOfThatName) {
    Put("u4", QByteArray(820, '\0')); // a saved game of Ultima I
    const auto inFolder = [this](QProcess& process) { process.setWorkingDirectory(Folder.path()); };
    const auto noInput = [](QProcess& process) { process.closeWriteChannel(); };
    const Outcome game = RunWith({"fields", "u4"}, inFolder, noInput);
    EXPECT_EQ(game.Status, 0) << qPrintable(game.Err);
    EXPECT_TRUE(game.Out.contains("\nstones.blue ")) << qPrintable(game.Out);
    const Outcome file = RunWith({"fields", "./u4"}, inFolder, noInput);
    EXPECT_EQ(file.Status, 0) << qPrintable(file.Err);
    EXPECT_TRUE(file.Out.contains("\nrace ")) << qPrintable(file.Out);
    EXPECT_FALSE(file.Out.contains("stones."));
}

#ifdef Q_OS_UNIX
// A path with bytes that are no text reaches the program with U+FFFD in their place, which
// leads to no file: that is said, as the window says it, rather than that the file is missing.
TEST_F(CommandLine, APathWhoseNameIsNoTextIsSaidAsSuch) {
    const QByteArray name = QFile::encodeName(Folder.path()) + "/\xff.SAV";
    const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(handle, 0);
    const QByteArray party = Bytes(Party);
    EXPECT_EQ(::write(handle, party.constData(), size_t(party.size())), party.size());
    ::close(handle);
    // QProcess passes arguments as text; a shell passes the bytes.
    const QString script = R"(f=$(printf '%s/\377.SAV' "$1"); p=$2; c=$3; shift 3; )"
                           R"(exec "$p" "$c" "$f" "$@")";
    for (const QStringList& command :
         {QStringList{"get", "gold"}, QStringList{"fields"}, QStringList{"import", Party}}) {
        SCOPED_TRACE(command.first().toStdString());
        const Outcome outcome = RunWith(
            {},
            [&](QProcess& process) {
                process.setArguments(QStringList{"-c", script, "sh", Folder.path(),
                                                 process.program(), command.first()} +
                                     command.mid(1));
                process.setProgram("/bin/sh");
            },
            [](QProcess& process) { process.closeWriteChannel(); });
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_EQ(outcome.Err, QStringLiteral("tarnwick: %1/\uFFFD.SAV cannot be opened: its name "
                                              "cannot be read as text\n")
                                   .arg(Folder.path()));
    }
    // Qt cannot name it to remove it with the folder.
    ::unlink(name.constData());
}
#endif

#ifndef Q_OS_WIN
// With no display the window cannot start: where Qt would end in an abort, one line says so
// and points at the commands, which need none. A first word that is neither a file nor a
// command is named. Where a display is set but cannot be opened, or the platform named is
// none Qt has, the line follows Qt's own.
TEST_F(CommandLine, WithoutADisplayTheWindowSaysSoInOneLine) {
    const QString line = QStringLiteral("tarnwick: %1the window needs a display (%2), the "
                                        "commands do not: tarnwick --help lists them\n");
    const QString neither = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    struct Case {
        QStringList Arguments, Environment;
        QString Err;
        bool QtSpeaksFirst = false;
    };
    const std::vector<Case> cases = {
        {{}, {}, line.arg("", neither)},
        {{Party}, {}, line.arg("", neither)},
        {{"--help-all"}, {}, line.arg("", neither)},
        {{"exprot", Party}, {}, line.arg("exprot is neither a file nor a command; ", neither)},
        {{}, {"QT_QPA_PLATFORM=xcb"}, line.arg("", "DISPLAY is not set")},
        {{"-platform", "wayland"}, {}, line.arg("", "WAYLAND_DISPLAY is not set")},
        {{}, {"DISPLAY=:65000"}, line.arg("", "Qt could open none: see above"), true},
        {{}, {"QT_QPA_PLATFORM=nosuch"}, line.arg("", "Qt could open none: see above"), true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE((each.Arguments + each.Environment).join(' ').toStdString());
        const Outcome started = StartWindow(each.Arguments, each.Environment);
        EXPECT_EQ(started.Status, 2);
        if (each.QtSpeaksFirst) {
            EXPECT_TRUE(started.Err.endsWith('\n' + each.Err)) << qPrintable(started.Err);
        } else {
            EXPECT_EQ(started.Err, each.Err);
        }
    }
}

// A platform that needs no display starts the window, named on the command line, in the
// environment, or as the one Qt falls back on.
TEST_F(CommandLine, APlatformThatNeedsNoDisplayStartsTheWindow) {
    const std::vector<std::pair<QStringList, QStringList>> cases = {
        {{"-platform", "offscreen"}, {}},
        {{}, {"QT_QPA_PLATFORM=offscreen"}},
        {{}, {"QT_QPA_PLATFORM=xcb;offscreen"}},
    };
    for (const auto& [arguments, environment] : cases) {
        SCOPED_TRACE((arguments + environment).join(' ').toStdString());
        const Outcome started =
            StartWindow(arguments, environment + QStringList{"TARNWICK_QUIT_AFTER_SHOW=1"});
        EXPECT_EQ(started.Status, 0) << qPrintable(started.Err);
    }
}
#endif

TEST_F(CommandLine, AnExportImportedElsewhereCopiesTheSavedGame) {
    const Outcome exported = Run({"export", Party});
    ASSERT_EQ(exported.Status, 0) << qPrintable(exported.Err);
    const QString other = Put("OTHER.SAV", QByteArray(502, '\x01'));
    const Outcome imported = Run({"import", "-", other}, exported.Out.toUtf8());
    EXPECT_EQ(imported.Status, 0) << qPrintable(imported.Err);
    EXPECT_EQ(Bytes(other), Bytes(Party));

    EXPECT_EQ(Run({"diff", Party, other}).Status, 0);
    Run({"set", other, "characters.0.name=Dupre"});
    const Outcome differ = Run({"diff", Party, other});
    EXPECT_EQ(differ.Status, 1);
    EXPECT_EQ(differ.Out, "characters.0.name: \"Iolo\" -> \"Dupre\"\n");
    EXPECT_EQ(Run({"diff", Party, Put("SAVED.GAM", QByteArray(4192, '\0'))}).Status, 2);
}

// Where an export may go: a new file, or an earlier export the player may write; never the
// saved game it reads, however its path is spelled, another saved game, a read-only file or
// the player's own work. A refusal says why and writes nothing.
TEST_F(CommandLine, AnExportReplacesOnlyAJsonFileThePlayerMayWrite) {
    const QByteArray json = Run({"export", Party}).Out.toUtf8();
    ASSERT_TRUE(QDir(Folder.path()).mkdir("sub"));
    const QString readOnly = Put("kept.json", "{}");
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString earlier = Put("earlier.json", R"({"gold": 1})");
    QFile(earlier).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup);
    struct Case {
        QString Out;
        QString Refusal; // empty: written
    };
    std::vector<Case> cases = {
        {Party, "is the saved game being exported"},
        {Folder.filePath("sub/../PARTY.SAV"), "is the saved game being exported"},
        {Put("SAVED.GAM", QByteArray(4192, '\0')),
         "has 4192 bytes, the size of a saved game of Ultima V"},
        {readOnly, "is read-only"},
        {Put("notes.txt", "the key is under the mat"), "is not a JSON file"},
        {Folder.filePath("sub"), "is a folder"},
        {earlier, {}},
        {Folder.filePath("new.json"), {}},
    };
#ifdef Q_OS_UNIX
    const QString link = Folder.filePath("link.sav"), secondName = Folder.filePath("second.sav");
    ASSERT_TRUE(QFile::link(Party, link));
    ASSERT_EQ(
        ::link(QFile::encodeName(Party).constData(), QFile::encodeName(secondName).constData()), 0);
    cases.push_back({link, "is the saved game being exported"});
    cases.push_back({secondName, "is the saved game being exported"});
#endif
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Out.toStdString());
        const QFileInfo before(each.Out);
        const QByteArray bytes = before.isFile() ? Bytes(each.Out) : QByteArray();
        const Outcome exported = Run({"export", Party, "-o", each.Out});
        if (each.Refusal.isEmpty()) {
            EXPECT_EQ(exported.Status, 0) << qPrintable(exported.Err);
            EXPECT_EQ(Bytes(each.Out), json);
        } else {
            EXPECT_EQ(exported.Status, 1);
            EXPECT_EQ(
                exported.Err,
                QStringLiteral("tarnwick: %1 was not written (%2)\n").arg(each.Out, each.Refusal));
            if (before.isFile()) {
                EXPECT_EQ(Bytes(each.Out), bytes);
            }
        }
        if (before.exists()) {
            EXPECT_EQ(QFile::permissions(each.Out), before.permissions());
        }
    }
}

#ifdef Q_OS_UNIX
bool IsOfKind(const QString& path, mode_t kind) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           (status.st_mode & S_IFMT) == kind;
}

// A pipe or a device named as the output is written into, as a shell's redirection writes,
// and stays what it is; a device's refusal is reported.
TEST_F(CommandLine, AnExportIntoAPipeOrADeviceWritesIntoIt) {
    const QByteArray json = Run({"export", Party}).Out.toUtf8();
    const QString pipe = Folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // Opened for reading first, so that the program finds a reader; the export fits in the
    // pipe's buffer.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const Outcome piped = Run({"export", Party, "-o", pipe});
    EXPECT_EQ(piped.Status, 0) << qPrintable(piped.Err);
    QByteArray received(json.size() + 1, '\0');
    received.truncate(std::max<ssize_t>(0, ::read(reader, received.data(), received.size())));
    ::close(reader);
    EXPECT_EQ(received, json);
    EXPECT_TRUE(IsOfKind(pipe, S_IFIFO));

#ifdef Q_OS_LINUX
    // Linux's full device, made here where the system lets a test make one and write to it.
    const QByteArray full = QFile::encodeName(Folder.filePath("full"));
    if (::mknod(full.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device can be made here";
    if (const int usable = ::open(full.constData(), O_WRONLY); usable >= 0)
        ::close(usable);
    else
        GTEST_SKIP() << "devices cannot be opened here";
    const Outcome refused = Run({"export", Party, "-o", QFile::decodeName(full)});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, QStringLiteral("tarnwick: %1 was not written (%2)\n")
                               .arg(QFile::decodeName(full), std::strerror(ENOSPC)));
    EXPECT_TRUE(IsOfKind(QFile::decodeName(full), S_IFCHR));
#endif
}
#endif

#ifdef Q_OS_WIN
// NUL takes the export as the null device does elsewhere, in whatever folder it is named.
TEST_F(CommandLine, AnExportIntoTheNullDeviceWritesIntoIt) {
    const Outcome exported = Run({"export", Party, "-o", Folder.filePath("NUL")});
    EXPECT_EQ(exported.Status, 0) << qPrintable(exported.Err);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList({"PARTY.SAV"}));
}
#endif

// export | import -, through a pipe fed in pieces as a slow writer or jq feeds it: the import
// reads the whole of a roster, the largest export there is.
TEST_F(CommandLine, ImportReadsStandardInputToItsEnd) {
    QByteArray roster(1280, '\0');
    for (int k = 0; k < 20; ++k)
        roster.replace(k * 64, 4, "Name");
    const QString from = Put("ROSTER.ULT", roster);
    const QString to = Put("OTHER.ULT", QByteArray(1280, '\0'));
    const QByteArray json = Run({"export", from}).Out.toUtf8();
    ASSERT_GT(json.size(), 32768);
    const Outcome imported = RunWith({"import", "-", to}, {}, [&json](QProcess& process) {
        for (qsizetype at = 0; at < json.size(); at += 4096) {
            process.write(json.mid(at, 4096));
            process.waitForBytesWritten(10000);
            QThread::msleep(20);
        }
        process.closeWriteChannel();
    });
    EXPECT_EQ(imported.Status, 0) << qPrintable(imported.Err);
    EXPECT_EQ(Bytes(to).toHex(), roster.toHex());
}

// Standard input that holds no document is named for what it is, and nothing is written.
TEST_F(CommandLine, StandardInputWithoutADocumentIsNamedAsSuch) {
    const QByteArray before = Bytes(Party);
    struct Case {
        std::function<void(QProcess&)> Prepare;
        QByteArray Input;
        QString Err;
    };
    std::vector<Case> cases = {
        {{}, {}, "tarnwick: standard input is empty\n"},
        // The words of a file over the limit.
        {{},
         QByteArray(4 * 1024 * 1024 + 1, ' '),
         "tarnwick: standard input cannot be read (has more than 4194304 bytes)\n"},
    };
#ifdef Q_OS_UNIX
    cases.push_back(
        {[](QProcess& process) { process.setChildProcessModifier([] { ::close(STDIN_FILENO); }); },
         {},
         QStringLiteral("tarnwick: standard input cannot be read (%1)\n")
             .arg(std::strerror(EBADF))});
#endif
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Err.toStdString());
        const Outcome imported =
            RunWith({"import", "-", Party}, each.Prepare, [&](QProcess& process) {
                process.write(each.Input);
                process.closeWriteChannel();
            });
        EXPECT_EQ(imported.Status, 1);
        EXPECT_EQ(imported.Err, each.Err);
        EXPECT_EQ(Bytes(Party), before);
    }
}

// Output that does not reach its reader is a failure, said once on standard error: a full
// disk, a pipe whose reader has gone. diff's trouble is 2, as 1 says the files differ.
TEST_F(CommandLine, OutputThatCannotBeWrittenFailsTheCommand) {
    const QString other = Put("OTHER.SAV", QByteArray(502, '\0'));
    const auto noInput = [](QProcess& process) { process.closeWriteChannel(); };
    const std::vector<std::pair<QStringList, int>> commands = {
        {{"export", Party}, 1}, {{"get", Party, "gold"}, 1}, {{"fields", "u4"}, 1},
        {{"schema", "u4"}, 1},  {{"diff", Party, other}, 2},
    };
    for (const auto& [arguments, status] : commands) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        if (QFile::exists("/dev/full")) {
            const Outcome full = RunWith(
                arguments, [](QProcess& process) { process.setStandardOutputFile("/dev/full"); },
                noInput);
            EXPECT_EQ(full.Status, status);
            EXPECT_EQ(full.Err, QStringLiteral("tarnwick: standard output cannot be written (%1)\n")
                                    .arg(std::strerror(ENOSPC)));
        }
        const Outcome closed = RunIntoClosedPipe(arguments);
        EXPECT_EQ(closed.Status, status);
        EXPECT_TRUE(closed.Err.startsWith("tarnwick: standard output cannot be written ("))
            << qPrintable(closed.Err);
        EXPECT_EQ(closed.Err.count('\n'), 1) << qPrintable(closed.Err);
    }
}

} // namespace

// The program is found beside the test's own folder, which takes an application object.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
