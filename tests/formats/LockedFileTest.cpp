// A saved game held between its read and its write: the write reaches only the file read, only
// while it holds what was read, and one holder at a time.
#include "formats/LockedFile.h"
#include "formats/BackedUpSave.h"
#include "tests/formats/RecordTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

using RecordTest::Scratch;

namespace {

std::unique_ptr<LockedFile> Hold(const QString& path) {
    QString reason;
    auto file = LockedFile::Open(path, LockedFile::Links::Follow, LargestFileReplaced, reason);
    EXPECT_TRUE(file) << reason.toStdString();
    return file;
}

} // namespace

// Whatever happened to the file since it was read (new bytes, another file under its name),
// nothing is written, and nothing backed up: the check comes first.
TEST(LockedFile, AFileChangedSinceItWasReadIsNotWritten) {
    Scratch scratch;
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "another file under its name" : "new bytes");
#ifdef Q_OS_WIN
        if (replaced)
            continue; // a file held open keeps its name until it is let go
#endif
        const QString path = scratch.Put("PARTY.SAV", "as read");
        const auto file = Hold(path);
        ASSERT_TRUE(file);
        if (replaced) {
            ASSERT_TRUE(QFile::remove(path));
            scratch.Put("PARTY.SAV", "as read");
        } else {
            scratch.Put("PARTY.SAV", "theirs!");
        }
        const std::optional<SaveFailure> failure = SaveWithBackup("Ultima IV", "mine!!!", *file);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->What, SaveFailure::Kind::Changed);
        EXPECT_EQ(failure->Reason, "changed since it was read");
        EXPECT_EQ(Scratch::Get(path), replaced ? "as read" : "theirs!");
    }
}

#ifdef Q_OS_UNIX
// A second holder waits for the first to let go, then reads what the first wrote. Unix only:
// under Wine, two threads of this program taking the lock in turn crashed; two programs taking
// turns are tested through the command line.
TEST(LockedFile, HoldersOfOneFileTakeTurns) {
    Scratch scratch;
    const QString path = scratch.Put("PARTY.SAV", "first");
    auto first = Hold(path);
    ASSERT_TRUE(first);
    std::atomic<bool> letGo = false;
    bool heldAfterLetGo = false;
    QByteArray secondRead;
    std::thread second([&] {
        if (const auto file = Hold(path)) {
            heldAfterLetGo = letGo;
            secondRead = file->Read().Bytes;
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The first's turn ends with its write: a new file put in place under the name is no
    // longer the one it holds, so the second may take the name from then on.
    letGo = true;
    FileProblem problem;
    EXPECT_TRUE(first->Write("second", problem)) << problem.Detail.toStdString();
    first.reset();
    second.join();
    EXPECT_TRUE(heldAfterLetGo);
    EXPECT_EQ(secondRead, "second");
}

// Root, or anyone, is not led by another user's link to a file the link's maker could not
// write; the user's own links lead where they point.
TEST(LockedFile, OnlyTheUsersOwnLinksAreFollowed) {
    Scratch scratch;
    const QString target = scratch.Put("REAL.SAV", "real");
    const QString own = scratch.Path("OWN.SAV");
    ASSERT_TRUE(QFile::link(target, own));
    const auto file = Hold(own);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Read().Bytes, "real");
    EXPECT_EQ(file->Read().Path, QFileInfo(target).canonicalFilePath());

    if (geteuid() != 0)
        GTEST_SKIP() << "a link of another user's takes root to make";
    const QString foreign = scratch.Path("FOREIGN.SAV");
    ASSERT_TRUE(QFile::link(target, foreign));
    ASSERT_EQ(::lchown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    QString reason;
    EXPECT_FALSE(LockedFile::Open(foreign, LockedFile::Links::Follow, 100, reason));
    EXPECT_EQ(reason,
              "leads through a link of another user's (" + foreign + "), which is not followed");
}
#endif
