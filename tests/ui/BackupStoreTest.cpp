#include "pages/BackupStore.h"
#include "tests/support/NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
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

// Save-As may be pointed at a named pipe; reading it for the copy would never end.
TEST_F(BackupStoreTest, ANamedPipeIsRefusedAtOnce) {
    const QString pipe = NamedPipeAt(Map);
    ASSERT_FALSE(pipe.isEmpty());
    QString reason;
    EXPECT_FALSE(Store.BackUp(pipe, reason));
    EXPECT_EQ(reason, "no backup of SOSARIA.ULT: is a named pipe");
}
