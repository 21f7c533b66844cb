#include "pages/RecentSavedGames.h"
#include "tests/support/FakeHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

struct Ended {
    int Status = -1;
    QString Out, Err;
};

// The window's program as a player starts it, offscreen, with a home made for the test: the
// folder of its hand-over is the test's own, and its settings are the test's, where the files
// the window opened show as the tab's recent saved games.
class WindowStarts {
public:
    FakeHome Home;

    WindowStarts() {
        QFile::setPermissions(Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A window that is to run until it is ended.
    void Start(QProcess& window, const QStringList& arguments) const {
        Prepare(window, Home.Home, arguments);
        window.start();
        EXPECT_TRUE(window.waitForStarted());
    }
    // A start that is to end by itself, within a minute.
    Ended Run(const QStringList& arguments, const QString& workingFolder) const {
        QProcess start;
        Prepare(start, workingFolder, arguments);
        start.start();
        EXPECT_TRUE(start.waitForFinished(60000)) << "the start did not end";
        const auto text = [](const QByteArray& bytes) {
            return QString::fromLocal8Bit(bytes).replace("\r\n", "\n");
        };
        return {start.exitStatus() == QProcess::NormalExit ? start.exitCode() : -1,
                text(start.readAllStandardOutput()), text(start.readAllStandardError())};
    }

    // The process whose window holds the lock of the test's user folder; 0 while none does.
    qint64 LockHolder() const {
        for (const QFileInfo& folder : QDir(Runtime).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QLockFile lock(QDir(folder.filePath()).filePath("window.lock"));
            qint64 holder = 0;
            if (lock.getLockInfo(&holder, nullptr, nullptr))
                return holder;
        }
        return 0;
    }

private:
    void Prepare(QProcess& process, const QString& workingFolder,
                 const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HOME", Home.Home);
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"})
            environment.insert(name, QDir::toNativeSeparators(Runtime));
        process.setProcessEnvironment(environment);
        process.setProgram(
            QDir(QCoreApplication::applicationDirPath()).filePath(TARNWICK_WINDOW_PROGRAM));
        process.setArguments(arguments);
        process.setWorkingDirectory(workingFolder);
    }

    QString Runtime = Home.Files.Folder("runtime");
};

// The window's command line: under Wine the platform reaches the program only as an argument.
QStringList Window(const QStringList& files = {}) {
    return QStringList{"-platform", "offscreen"} + files;
}

// What a tab opened last, as its recent saved games say.
QString OpenedLast(const QString& title) {
    return RecentSavedGames(title).Paths().value(0);
}

void End(QProcess& window) {
    window.kill();
    window.waitForFinished();
}

} // namespace

// The second start hands its files to the window running already and ends; the window opens
// them. A window that does not answer is said to, and no second window opens. One that ended
// without a word leaves its lock behind, and the next start is the window.
TEST(SecondStart, HandsItsFilesToTheRunningWindowAndEnds) {
    WindowStarts starts;
    const QString games = starts.Home.Files.Folder("home/games");
    const QString party =
        QDir::toNativeSeparators(starts.Home.PartySav("home/games/PARTY.SAV", "Iolo", 1));
    QProcess window;
    starts.Start(window, Window());
    // Until the window holds its lock, a start beside it would be the window itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts.LockHolder() == window.processId(); }, 60000));
    // The window answers once its loop runs; a start without files only brings it forward.
    Ended bare;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            bare = starts.Run(Window(), games);
            return bare.Status == 0 || window.state() != QProcess::Running;
        },
        120000));
    ASSERT_EQ(bare.Status, 0) << qPrintable(bare.Err);

    // Named as the player types it in the folder of the saved game.
    const Ended second = starts.Run(Window({"PARTY.SAV"}), games);
    EXPECT_EQ(second.Status, 0);
    EXPECT_EQ(second.Err, "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenedLast("Ultima IV") == party; }, 30000))
        << qPrintable(OpenedLast("Ultima IV"));
    // A command runs as ever beside the window.
    const Ended command = starts.Run({"get", "PARTY.SAV", "gold"}, games);
    EXPECT_EQ(command.Status, 0) << qPrintable(command.Err);
    EXPECT_EQ(command.Out, "0\n");
    EXPECT_EQ(window.state(), QProcess::Running);

#ifdef Q_OS_UNIX
    ::kill(pid_t(window.processId()), SIGSTOP);
    const Ended hung = starts.Run(Window({"PARTY.SAV"}), games);
    ::kill(pid_t(window.processId()), SIGCONT);
    EXPECT_EQ(hung.Status, 1);
    EXPECT_EQ(hung.Err, QStringLiteral("tarnwick: Tarnwick is running already (process %1) but did "
                                       "not answer within 5 seconds; no second window is "
                                       "opened\n")
                            .arg(window.processId()));
#endif

    End(window);
    const QString saved =
        QDir::toNativeSeparators(starts.Home.SavedGam("home/games/SAVED.GAM", "Iolo", 2));
    QProcess next;
    starts.Start(next, Window({saved}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenedLast("Ultima V") == saved; }, 60000))
        << qPrintable(OpenedLast("Ultima V"));
    EXPECT_EQ(next.state(), QProcess::Running);
    End(next);
}
