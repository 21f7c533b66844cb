#include "formats/BackupStore.h"
#include "app/GameTable.h"
#include "formats/BackedUpSave.h"
#include "formats/BackupNames.h"
#include "games/u3/CFile_WorldMap_U3.h"
#include "tests/support/NamedPipe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> Contents(const QList<BackupVersion>& versions) {
    QList<QByteArray> contents;
    for (const BackupVersion& version : versions)
        contents << Read(version.Path);
    return contents;
}

// Sets an environment variable, or unsets it, for as long as the object lives.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const std::optional<QByteArray>& value)
        : Name(name), Saved(Value(name)) {
        Set(value);
    }
    ~EnvironmentOverride() { Set(Saved); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    static std::optional<QByteArray> Value(const char* name) {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    void Set(const std::optional<QByteArray>& value) const {
        if (value)
            qputenv(Name, *value);
        else
            qunsetenv(Name);
    }

    const char* Name;
    std::optional<QByteArray> Saved;
};

class BackupStoreTest : public ::testing::Test {
protected:
    QTemporaryDir Folder;
    const BackupStore Store{"Ultima III"};
    const QString Map = Folder.filePath("SOSARIA.ULT");

    void BackUp() {
        QString reason;
        EXPECT_TRUE(Store.BackUp(Map, reason)) << reason.toStdString();
    }
};

} // namespace

TEST_F(BackupStoreTest, KeepsEachDifferentStateOnceNewestFirst) {
    BackUp(); // nothing there yet: nothing to keep
    EXPECT_TRUE(Store.Versions(Map).isEmpty());

    Write(Map, "first");
    BackUp();
    BackUp();
    Write(Map, "second");
    BackUp();

    const QList<BackupVersion> versions = Store.Versions(Map);
    EXPECT_EQ(Contents(versions), (QList<QByteArray>{"second", "first"}));
    EXPECT_EQ(versions[0].Size, 6);
    EXPECT_GE(versions[0].Taken, versions[1].Taken);
    EXPECT_EQ(QFileInfo(versions[0].Path).dir().path(), Store.FolderFor(Map));
    // Readable, and the file's own: its name, its folder's name and a digest of its path.
    const QString folderName = QDir(Folder.path()).dirName();
    EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(BackupStore::Root()) +
                                   "/Ultima III/SOSARIA\\.ULT in " +
                                   QRegularExpression::escape(folderName) + " [0-9a-f]{12}$")
                    .match(Store.FolderFor(Map))
                    .hasMatch())
        << Store.FolderFor(Map).toStdString();
    EXPECT_EQ(Read(Map), "second");
}

TEST_F(BackupStoreTest, TheTwentyFirstVersionDropsTheOldest) {
    for (int i = 1; i <= 21; ++i) {
        Write(Map, QByteArray::number(i));
        BackUp();
    }
    const QList<QByteArray> contents = Contents(Store.Versions(Map));
    ASSERT_EQ(contents.size(), BackupStore::KeptVersions);
    EXPECT_EQ(contents.front(), "21");
    EXPECT_EQ(contents.back(), "2");
}

// Two folders' files of one name are two files: neither is offered the other's copies, and
// saving one often never pushes the other's only copy out.
TEST_F(BackupStoreTest, FilesOfOneNameInTwoFoldersKeepHistoriesOfTheirOwn) {
    const QString other = Folder.filePath("other/SOSARIA.ULT");
    ASSERT_TRUE(QDir().mkpath(Folder.filePath("other")));
    Write(other, "other map");
    QString reason;
    ASSERT_TRUE(Store.BackUp(other, reason));
    for (int i = 1; i <= BackupStore::KeptVersions + 1; ++i) {
        Write(Map, QByteArray::number(i));
        BackUp();
    }
    EXPECT_EQ(Contents(Store.Versions(other)), QList<QByteArray>{"other map"});
    EXPECT_EQ(Contents(Store.Versions(Map)).size(), BackupStore::KeptVersions);
    EXPECT_FALSE(Contents(Store.Versions(Map)).contains("other map"));
    EXPECT_NE(Store.FolderFor(Map), Store.FolderFor(other));
    EXPECT_EQ(Store.FolderFor(Folder.filePath("other/../SOSARIA.ULT")), Store.FolderFor(Map));
}

// Something planted in the newest copy's place, here a link to a named pipe, would block the
// "same as the newest copy?" check for ever: it is no copy, and a new one is taken.
TEST_F(BackupStoreTest, APipePlantedAsTheNewestCopyDoesNotBlock) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no named pipe in a folder, nor a link to one";
#else
    Write(Map, "first");
    BackUp();
    const QString newest = Store.Versions(Map).front().Path;
    const QString pipe = Folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::remove(newest));
    ASSERT_TRUE(QFile::link(pipe, newest));

    ::alarm(20); // a regression blocks: end the test run rather than hang it
    BackUp();
    ::alarm(0);
    EXPECT_EQ(Read(Store.Versions(Map).front().Path), "first");
#endif
}

TEST_F(BackupStoreTest, AFolderThatCannotBeMadeRefusesWithTheReason) {
    Write(Map, "map");
    // A file where the game's folder belongs stops even root.
    ASSERT_TRUE(QDir().mkpath(BackupStore::Root()));
    Write(Store.GameFolder(), "in the way");

    QString reason;
    EXPECT_FALSE(Store.BackUp(Map, reason));
    EXPECT_TRUE(reason.startsWith("no backup of SOSARIA.ULT: ")) << reason.toStdString();
    EXPECT_EQ(Read(Map), "map");
}

// A copy that cannot be written names the folder it was to go in: the player's file is fine.
TEST_F(BackupStoreTest, AFolderThatCannotBeWrittenIsNamed) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "neither a folder's mode nor a limit on file sizes stops a write on Windows";
#else
    rlimit sizes{};
    void (*sizeSignal)(int) = SIG_DFL;
    const struct {
        const char* What;
        bool Applies;
        std::function<void()> Stop, Resume;
    } cases[] = {
        // Root writes in any folder.
        {"a folder of no write permission", ::geteuid() != 0,
         [this] {
             QFile::setPermissions(Store.FolderFor(Map), QFile::ReadOwner | QFile::ExeOwner);
         },
         [this] {
             QFile::setPermissions(Store.FolderFor(Map),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         }},
        // Files of this process may not grow past 100 bytes, root or not.
        {"a disk that takes no more", true,
         [&] {
             sizeSignal = std::signal(SIGXFSZ, SIG_IGN);
             ::getrlimit(RLIMIT_FSIZE, &sizes);
             const rlimit small{100, sizes.rlim_max};
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &sizes);
             std::signal(SIGXFSZ, sizeSignal);
         }},
    };
    const QByteArray map(274, 'm');
    Write(Map, "kept before");
    BackUp(); // the history's folder is there
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (!c.Applies)
            continue;
        Write(Map, map);
        c.Stop();
        const std::optional<SaveFailure> failure = SaveWithBackup("Ultima III", "edited", Map);
        c.Resume();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->What, SaveFailure::Kind::NoBackup);
        const QString start = "no backup of SOSARIA.ULT: nothing can be written in the folder " +
                              QDir::toNativeSeparators(Store.FolderFor(Map)) + " (";
        EXPECT_TRUE(failure->Reason.startsWith(start) && failure->Reason.endsWith(')'))
            << failure->Reason.toStdString();
        EXPECT_EQ(Read(Map), map);
        EXPECT_EQ(Contents(Store.Versions(Map)), QList<QByteArray>{"kept before"});
    }
#endif
}

// Save-As may be pointed at a named pipe; reading it for the copy would never end.
TEST_F(BackupStoreTest, ANamedPipeIsRefusedAtOnce) {
    const QString pipe = NamedPipeAt(Map);
    ASSERT_FALSE(pipe.isEmpty());
    QString reason;
    EXPECT_FALSE(Store.BackUp(pipe, reason));
    EXPECT_EQ(reason, "no backup of SOSARIA.ULT: is a named pipe");
}

// Explorer and file managers tell a copy's kind by its extension, and a history's names sort
// by the time each copy was taken.
TEST_F(BackupStoreTest, CopiesKeepTheFilesExtensionAfterTheTimeTheyWereTaken) {
    const struct {
        const char* File;
        const char* Pattern;
    } cases[] = {
        {"SOSARIA.ULT", R"(^SOSARIA (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.\d{3}) UTC\.ULT$)"},
        {"party.sav", R"(^party (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.\d{3}) UTC\.sav$)"},
        {"ROSTER.2.GAM", R"(^ROSTER\.2 (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.\d{3}) UTC\.GAM$)"},
        {"PLAYER", R"(^PLAYER (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.\d{3}) UTC$)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const QString path = Folder.filePath(c.File);
        QStringList names;
        for (const char* state : {"first", "second"}) {
            Write(path, state);
            QString reason;
            ASSERT_TRUE(Store.BackUp(path, reason)) << reason.toStdString();
            names.prepend(QFileInfo(Store.Versions(path).front().Path).fileName());
        }
        EXPECT_EQ(Contents(Store.Versions(path)), (QList<QByteArray>{"second", "first"}));
        const QRegularExpression pattern(c.Pattern);
        for (const QString& name : names)
            EXPECT_TRUE(pattern.match(name).hasMatch()) << name.toStdString();
        QStringList sorted = names;
        sorted.sort();
        EXPECT_EQ(sorted, QStringList({names[1], names[0]}));
        EXPECT_EQ(pattern.match(names[0]).captured(1),
                  Store.Versions(path).front().Taken.toUTC().toString("yyyy-MM-dd HH-mm-ss.zzz"));
    }
}

// Players have copies named as earlier versions named them: they stay in the history, in the
// order they were taken, and count towards the versions kept.
TEST_F(BackupStoreTest, CopiesNamedAsEarlierVersionsDidAreListedInOrderAndCounted) {
    ASSERT_TRUE(QDir().mkpath(Store.FolderFor(Map)));
    for (int i = 1; i <= BackupStore::KeptVersions; ++i)
        Write(Store.FolderFor(Map) +
                  QStringLiteral("/2020-01-01T00-00-%1.000Z").arg(i, 2, 10, QChar('0')),
              "old" + QByteArray::number(i));
    Write(Store.FolderFor(Map) + "/notes.txt", "not a copy");

    QList<QByteArray> expected;
    for (int i = BackupStore::KeptVersions; i >= 1; --i)
        expected << "old" + QByteArray::number(i);
    EXPECT_EQ(Contents(Store.Versions(Map)), expected);
    EXPECT_EQ(Store.Versions(Map).back().Taken.toUTC(),
              QDateTime(QDate(2020, 1, 1), QTime(0, 0, 1), QTimeZone::utc()));

    for (const QByteArray state : {"new1", "new2"}) {
        Write(Map, state);
        BackUp();
    }
    expected = QList<QByteArray>{"new2", "new1"} + expected.first(BackupStore::KeptVersions - 2);
    EXPECT_EQ(Contents(Store.Versions(Map)), expected);
    EXPECT_TRUE(QFile::exists(Store.FolderFor(Map) + "/notes.txt"));
}

// A saved game's name may hold anything its file system takes: its copies are listed, read
// back, pruned, and found from where the file moved to, whatever the name.
TEST_F(BackupStoreTest, AnyNameTheFileSystemTakesHasItsCopiesListedAndPruned) {
    const QStringList names{
        ".PARTY.SAV", // its copies' names begin with a dot too
#ifndef Q_OS_WIN      // names Windows refuses or cuts
        "PARTY\n.SAV", "PARTY.SAV\n", "two\nlines\nPARTY", "PARTY.SAV ",
#endif
    };
    const QDateTime old(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = Folder.filePath(name);
        QString reason;
        for (const QByteArray state : {"first", "second"}) {
            Write(path, state);
            ASSERT_TRUE(Store.BackUp(path, reason)) << reason.toStdString();
        }
        ASSERT_EQ(Contents(Store.Versions(path)), (QList<QByteArray>{"second", "first"}));

        for (int i = 0; i < BackupStore::KeptVersions; ++i)
            Write(Store.FolderFor(path) + '/' + BackupNames::CopyName(name, old.addSecs(i)), "old");
        Write(path, "third");
        ASSERT_TRUE(Store.BackUp(path, reason)) << reason.toStdString();
        const QList<QByteArray> kept = Contents(Store.Versions(path));
        ASSERT_EQ(kept.size(), BackupStore::KeptVersions);
        EXPECT_EQ(kept.first(3), (QList<QByteArray>{"third", "second", "first"}));
        EXPECT_EQ(QDir(Store.FolderFor(path)).entryList(QDir::Files | QDir::Hidden).size(),
                  BackupStore::KeptVersions + 1); // and the path they were kept for

#ifndef Q_OS_WIN
        // Moved into a folder, a link left in its place: its history goes with it.
        const QString moved = Folder.filePath("moved/" + name);
        ASSERT_TRUE(QDir(Folder.path()).mkpath("moved"));
        ASSERT_TRUE(QFile::rename(path, moved));
        ASSERT_TRUE(QFile::link(moved, path));
        EXPECT_EQ(Contents(Store.VersionsUnderOtherPaths(moved, {})), kept);
#endif
    }
}

// With no home named, backups have no folder of the user's to go in (not the root of the file
// system, not wherever the program started): a file is not replaced, a new one is written.
TEST_F(BackupStoreTest, WithoutAHomeFolderNothingIsReplaced) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows names the data folder itself, whatever the environment says";
#else
    const struct {
        std::optional<QByteArray> Home, DataHome;
        const char* Why;
    } cases[] = {
        {std::nullopt, std::nullopt, "HOME is not set"},
        {"", std::nullopt, "HOME is empty"},
        {"tarnwick-relative-home", std::nullopt, "HOME is not an absolute path"},
        {qgetenv("HOME"), "tarnwick-relative-data", "XDG_DATA_HOME is not an absolute path"},
    };
    Write(Map, "map");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        const EnvironmentOverride home("HOME", c.Home);
        const EnvironmentOverride dataHome("XDG_DATA_HOME", c.DataHome);
        EXPECT_EQ(BackupStore::Root(), QString());
        EXPECT_EQ(BackupStore::RootProblem(), c.Why);

        const std::optional<SaveFailure> failure = SaveWithBackup("Ultima III", "edited", Map);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->What, SaveFailure::Kind::NoBackup);
        EXPECT_EQ(failure->Reason,
                  QStringLiteral("no backup of SOSARIA.ULT: there is no folder to keep it in (%1)")
                      .arg(c.Why));
        EXPECT_EQ(Read(Map), "map");
        EXPECT_TRUE(Store.Versions(Map).isEmpty());
        EXPECT_TRUE(Store.VersionsUnderOtherPaths(Map, {Map}).isEmpty());

        const QString added = Folder.filePath("NEW.ULT");
        EXPECT_FALSE(SaveWithBackup("Ultima III", "new", added).has_value());
        EXPECT_EQ(Read(added), "new");
        ASSERT_TRUE(QFile::remove(added));
    }
    EXPECT_FALSE(QFileInfo::exists("tarnwick-relative-home"));
    EXPECT_FALSE(QFileInfo::exists("tarnwick-relative-data"));
    EXPECT_TRUE(Store.Versions(Map).isEmpty());
#endif
}

// A copy dated in the future (a clock set wrong, a file put there) moves no new copy's name
// to its date, is not taken for the state kept last, and is pruned before any copy taken now.
TEST_F(BackupStoreTest, CopiesDatedInTheFutureMoveNoNewCopysName) {
    ASSERT_TRUE(QDir().mkpath(Store.FolderFor(Map)));
    const QDateTime future(QDate(2099, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (int i = 0; i < BackupStore::KeptVersions; ++i)
        Write(Store.FolderFor(Map) + '/' + BackupNames::CopyName("SOSARIA.ULT", future.addSecs(i)),
              "from the future");

    const QDateTime before = QDateTime::currentDateTimeUtc();
    for (const QByteArray state : {"first", "second", "second"}) {
        Write(Map, state);
        BackUp();
    }
    const QDateTime after = QDateTime::currentDateTimeUtc();

    const QList<BackupVersion> versions = Store.Versions(Map);
    ASSERT_EQ(versions.size(), BackupStore::KeptVersions);
    // In the order of their dates; the two taken now stay, named now, the unchanged state once.
    EXPECT_EQ(Contents(versions).last(3),
              (QList<QByteArray>{"from the future", "second", "first"}));
    for (const BackupVersion& taken : versions.last(2)) {
        EXPECT_GE(taken.Taken, before);
        EXPECT_LE(taken.Taken, after);
    }
}

// Two copies taken within one millisecond keep names of their own, in the order taken.
TEST_F(BackupStoreTest, ACopyNeverTakesTheNameOfAnother) {
    ASSERT_TRUE(QDir().mkpath(Store.FolderFor(Map)));
    // Every name of the coming second taken: the copy to come is named at one of them.
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int ms = 0; ms < 1000; ++ms)
        Write(Store.FolderFor(Map) + '/' + BackupNames::CopyName("SOSARIA.ULT", start.addMSecs(ms)),
              "taken earlier");
    Write(Map, "mine");
    BackUp();

    QList<QByteArray> expected(BackupStore::KeptVersions - 1, "taken earlier");
    expected.prepend("mine");
    EXPECT_EQ(Contents(Store.Versions(Map)), expected);
}

// Every file system takes names of at most 255 bytes (UTF-8 on Linux) or 255 UTF-16 units
// (Windows): a history's name fits, cut between characters, and stays the file's own.
TEST_F(BackupStoreTest, LongNamesInAnyScriptStillLeaveACopy) {
    const QString katakana = QString(80, QChar(0x30A2)); // 240 bytes
    // A character of two UTF-16 units, the 100th unit in the middle of one: 241 bytes.
    const QString dagger = "a" + QString::fromUtf8("\xF0\x9F\x97\xA1").repeated(60);
    const QString accented = QString("e\u0301").repeated(80); // an accent apart: 240 bytes
    const struct {
        QString Folder;
        QString File;
    } cases[] = {
        {katakana, "SOSARIA.ULT"},
        {katakana.left(79) + QChar(0x30A4), "SOSARIA.ULT"}, // differs only where it is cut
        {dagger, "SOSARIA.ULT"},
        {accented, QString("e\u0301").repeated(70) + ".ULT"},
        {"x", katakana + ".ULT"},
    };
    QStringList histories;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString() + "/" + c.File.toStdString());
        ASSERT_TRUE(QDir(Folder.path()).mkpath(c.Folder));
        const QString path = Folder.filePath(c.Folder + '/' + c.File);
        Write(path, "map");
        QString reason;
        ASSERT_TRUE(Store.BackUp(path, reason)) << reason.toStdString();
        ASSERT_EQ(Contents(Store.Versions(path)), QList<QByteArray>{"map"});

        const QString history = QFileInfo(Store.FolderFor(path)).fileName();
        const QString copy = QFileInfo(Store.Versions(path).front().Path).fileName();
        // In UTF-8 bytes, as Linux counts, which are never fewer than Windows' UTF-16 units.
        EXPECT_LE(history.toUtf8().size(), 255);
        EXPECT_LE(copy.toUtf8().size(), 255);
        EXPECT_TRUE(copy.endsWith(".ULT"));
        const QRegularExpressionMatch parts =
            QRegularExpression("^(.+) in (.+) [0-9a-f]{12}$").match(history);
        ASSERT_TRUE(parts.hasMatch()) << history.toStdString();
        for (const auto& [part, whole] :
             {std::pair{parts.captured(1), c.File}, std::pair{parts.captured(2), c.Folder}}) {
            EXPECT_TRUE(whole.startsWith(part));
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
            characters.setPosition(part.size());
            EXPECT_TRUE(characters.isAtBoundary()) << part.size();
        }
        EXPECT_FALSE(histories.contains(history));
        histories << history;
    }
}

#ifndef Q_OS_WIN
namespace {

// As earlier versions named a history: after the path as spelled, links and all.
QString EarlierHistory(const BackupStore& store, const QString& spelled) {
    const QFileInfo file(spelled);
    const QByteArray digest =
        QCryptographicHash::hash(spelled.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    return store.GameFolder() + '/' + file.fileName() + " in " + file.dir().dirName() + ' ' +
           QString::fromLatin1(digest);
}

} // namespace
#endif

// A file reached through a link (a linked folder, Wine's dosdevices/c: for drive_c) is the
// same file: one history, and the histories kept for its other paths are found.
TEST_F(BackupStoreTest, EveryPathToAFileLeadsToItsOneHistory) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Qt makes shortcuts on Windows, not links a path can run through";
#else
    ASSERT_TRUE(QDir(Folder.path()).mkpath("drive_c"));
    ASSERT_TRUE(QFile::link(Folder.filePath("drive_c"), Folder.filePath("c:")));
    const QString real = Folder.filePath("drive_c/SOSARIA.ULT");
    const QString linked = Folder.filePath("c:/SOSARIA.ULT");
    Write(real, "first");
    QString reason;
    ASSERT_TRUE(Store.BackUp(linked, reason)) << reason.toStdString();
    EXPECT_EQ(Store.FolderFor(linked), Store.FolderFor(real));
    ASSERT_EQ(Contents(Store.Versions(real)), QList<QByteArray>{"first"});
    EXPECT_EQ(Store.Versions(real).front().KeptFor, QFileInfo(real).canonicalFilePath());

    // An earlier version kept the history of the linked path apart.
    const QString earlier = EarlierHistory(Store, linked);
    ASSERT_TRUE(QDir().mkpath(earlier));
    Write(earlier + "/2026-01-02T03-04-05.678Z", "kept through the link");
    EXPECT_TRUE(Store.VersionsUnderOtherPaths(real, {}).isEmpty()); // nothing names that path
    for (const auto& [path, spellings] :
         {std::pair{real, QStringList{Folder.filePath("elsewhere.ULT"), linked}},
          std::pair{linked, QStringList{}}, std::pair{real, QStringList{}}}) {
        SCOPED_TRACE(path.toStdString());
        const QList<BackupVersion> others = Store.VersionsUnderOtherPaths(path, spellings);
        ASSERT_EQ(Contents(others), QList<QByteArray>{"kept through the link"});
        EXPECT_EQ(others.front().KeptFor, linked);
    }

    // A file moved away, a link left in its place: the history of its old path goes with it.
    const QString moved = Folder.filePath("SOSARIA.ULT");
    ASSERT_TRUE(QFile::rename(real, moved));
    ASSERT_TRUE(QFile::link(moved, real));
    EXPECT_EQ(Contents(Store.VersionsUnderOtherPaths(moved, {})),
              (QList<QByteArray>{"first", "kept through the link"}));
#endif
}

// A huge file in the newest copy's place is told apart by its size, never read: here the
// program may not take even half of it in memory.
TEST_F(BackupStoreTest, AHugeFilePosingAsTheNewestCopyIsNotRead) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the limit on a process's memory is read and set the Linux way";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto backUpWithLittleMemory = [this] {
        Write(Map, "first");
        BackUp();
        QFile huge(Store.Versions(Map).front().Path);
        if (!huge.resize(qint64(4) << 30)) // sparse: no room on the disk taken
            std::_Exit(2);
        Write(Map, "second");
        // The memory in use now, and 256 MiB more.
        QFile status("/proc/self/statm");
        if (!status.open(QIODevice::ReadOnly))
            std::_Exit(3);
        const rlim_t used = status.readAll().split(' ').front().toULongLong() * ::getpagesize();
        const rlimit limit{used + (rlim_t(256) << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(4);
        ::alarm(20);
        QString reason;
        const bool kept =
            Store.BackUp(Map, reason) && Read(Store.Versions(Map).front().Path) == "second";
        // The parent removes the backups, which live in its folders; this child's own go here.
        Folder.remove();
        std::_Exit(kept ? 0 : 1);
    };
    EXPECT_EXIT(backUpWithLittleMemory(), ::testing::ExitedWithCode(0), "");
#endif
}

// A copy is compared only up to the largest file a game saves: every file must be compared.
TEST(BackupStoreBound, NoFileAGameSavesIsLargerThanTheComparedSize) {
    QList<qint64> sizes{CFile_WorldMap_U3::FileSize};
    for (const GameTable::Game& game : GameTable::Games())
        sizes += game.FileSizes;
    for (const qint64 size : sizes)
        EXPECT_LE(size, BackupStore::LargestSavedGame) << size;
    EXPECT_TRUE(sizes.contains(BackupStore::LargestSavedGame));
}
