#include "pages/BackupStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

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
    EXPECT_EQ(Store.FolderFor(Map), BackupStore::Root() + "/Ultima III/SOSARIA.ULT");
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
    ASSERT_EQ(::mkfifo(QFile::encodeName(Map).constData(), 0644), 0);
    QString reason;
    EXPECT_FALSE(Store.BackUp(Map, reason));
    EXPECT_EQ(reason, "no backup of SOSARIA.ULT: is a named pipe");
}
