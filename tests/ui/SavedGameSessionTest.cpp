// The saved-game session on its own, with a record that is just its bytes: no page, no
// dialogs. What a page shows of these commands is tested with the pages.
#include "pages/SavedGameSession.h"

#include "formats/BackedUpSave.h"
#include "formats/BackupStore.h"
#include "formats/SavedGameFile.h"
#include "games/u3/CFile_WorldMap_U3.h"
#include "pages/GameProfile.h"
#include "pages/RecentSavedGames.h"
#include "platform/SettingsStore.h"
#include "tests/support/WriteTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class BytesRecord final : public SavedGameFile {
public:
    QByteArray Bytes = QByteArray(6, '\0');

    void Clear() override { Bytes.fill('\0'); }
    QList<qint64> FileSizes() const override { return {6, 8}; }
    RecordFields Fields() override { return {}; } // its bytes are no game's fields

protected:
    void Decode(const QByteArray& bytes) override { Bytes = bytes; }
    QByteArray Encode() const override { return Bytes; }
};

GameProfile TestProfile() {
    GameProfile profile = MakeGameProfile("Ultima III", {});
    profile.FileDescription = "a test file";
    return profile;
}

QByteArray WorldMap() {
    QByteArray bytes(CFile_WorldMap_U3::FileSize, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

class FileSession : public ::testing::Test {
protected:
    const GameProfile Profile = TestProfile();
    BytesRecord Record;
    SavedGameSession Session{Profile, [this]() -> SavedGameFile& { return Record; }};
    QTemporaryDir Folder;
    // The player's answer when the file changed on disk under changes not saved.
    SavedGameSession::OnChange Answer = SavedGameSession::OnChange::Cancel;
    int Asked = 0;
    const SavedGameSession::AskOnChange Ask = [this](const QStringList&) {
        ++Asked;
        return Answer;
    };
    // The disk's work done at once, on the test's thread.
    const SavedGameSession::DiskWait AtOnce = [](const QString&, std::function<void()> work,
                                                 std::function<SavedGameSession::Result()>) {
        work();
        return true;
    };
    SavedGameSession::Result CheckExternalChange() {
        SavedGameSession::ChangeProbe probe = Session.NewProbe();
        probe.Run();
        return Session.CheckExternalChange(probe, Ask);
    }

    // The path as the player types and reads it: in the system's own separators.
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = QDir::toNativeSeparators(Folder.filePath(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList Entries() const {
        return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QList<QByteArray> Kept(const QString& path) {
        QList<QByteArray> contents;
        for (const BackupVersion& version : BackupStore("Ultima III").Versions(path))
            contents << Read(version.Path);
        return contents;
    }

    // A file where the backups of path belong stops even root from making their folder.
    static void BlockBackupsOf(const QString& path, bool blocked) {
        const BackupStore store("Ultima III");
        if (!blocked) {
            ASSERT_TRUE(QFile::remove(store.FolderFor(path)));
            return;
        }
        ASSERT_TRUE(QDir().mkpath(store.GameFolder()));
        QFile blocker(store.FolderFor(path));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
};

} // namespace

// The saved game and the world map are replaced through the one call: without the backup
// nothing is written, with it the file as it was is kept in the game's backups.
TEST_F(FileSession, EveryWriteKeepsTheOldFileFirstOrWritesNothing) {
    const QString party = Put("PARTY.ULT", "before");
    const QString other = Put("OTHER.ULT", "other!");
    const QString map = Put("SOSARIA.ULT", WorldMap());
    ASSERT_TRUE(Session.Open(party).Done);
    Record.Bytes = "edited";
    CFile_WorldMap_U3 placed;
    ASSERT_TRUE(placed.Read(map));
    placed.Tile(6, 15) = CFile_WorldMap_U3::BoatTile;
    QByteArray placedBytes = WorldMap();
    placedBytes[15 * 64 + 6] = char(CFile_WorldMap_U3::BoatTile);

    const struct {
        const char* What;
        std::function<SavedGameSession::Result()> Write;
        QString Target;
        QByteArray Before, After;
        QString Refusal, Success;
    } cases[] = {
        {"Save", [&] { return Session.Save(Ask, AtOnce); }, party, "before", "edited",
         "Error ! Can't save file (no backup of PARTY.ULT: ", party + " successfully saved..."},
        {"Save As over another file", [&] { return Session.SaveAs(other, AtOnce); }, other,
         "other!", "edited",
         "File not Saved (no backup of OTHER.ULT: ", other + " successfully saved..."},
        {"the world map",
         [&] {
             const auto failure = SaveWithBackup(Profile.Title, placed, map);
             return SavedGameSession::Result{!failure, failure ? failure->Reason : "written"};
         },
         map, WorldMap(), placedBytes, "no backup of SOSARIA.ULT: ", "written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QStringList entries = Entries();
        const QString open = Session.Path();
        BlockBackupsOf(c.Target, true);
        const SavedGameSession::Result refused = c.Write();
        EXPECT_FALSE(refused.Done);
        EXPECT_TRUE(refused.Status.startsWith(c.Refusal)) << refused.Status.toStdString();
        EXPECT_EQ(Read(c.Target), c.Before);
        EXPECT_EQ(Entries(), entries) << "no temporary file left behind";
        EXPECT_EQ(Session.Path(), open);

        BlockBackupsOf(c.Target, false);
        const SavedGameSession::Result written = c.Write();
        EXPECT_TRUE(written.Done);
        EXPECT_EQ(written.Status, c.Success);
        EXPECT_EQ(Read(c.Target), c.After);
        EXPECT_EQ(Kept(c.Target), QList<QByteArray>{c.Before});
    }
    // The last file saved is the open one and is remembered; the map is neither.
    EXPECT_EQ(Session.Path(), other);
    QString remembered;
    ASSERT_TRUE(ReadSetting("Ultima III Saved Game Path", remembered));
    EXPECT_EQ(remembered, other);
}

TEST_F(FileSession, AFailedSaveAsLeavesTheOpenFileAsItWas) {
    const QString party = Put("PARTY.ULT", "before");
    ASSERT_TRUE(Session.Open(party).Done);
    Record.Bytes = "edited";

    // Nothing there to back up: it is the write itself that fails.
    const SavedGameSession::Result failed = Session.SaveAs(Folder.filePath("gone/NEW.ULT"), AtOnce);
    EXPECT_FALSE(failed.Done);
    EXPECT_TRUE(failed.Status.startsWith("File not Saved (NEW.ULT: "))
        << failed.Status.toStdString();
    EXPECT_EQ(Session.Path(), party);
    QString remembered;
    EXPECT_FALSE(ReadSetting("Ultima III Saved Game Path", remembered));

    EXPECT_TRUE(Session.Save(Ask, AtOnce).Done);
    EXPECT_EQ(Read(party), "edited");
}

TEST_F(FileSession, ARestoreTakesItsFileOnlyFromACopyItCanReadAndWritesOnlyWhenSaved) {
    const QString party = Put("PARTY.ULT", "before");
    const BackupVersion damaged{Put("damaged", "abc"), QDateTime::currentDateTime(), 3};
    const BackupVersion good{Put("good", "kept!!"), QDateTime::currentDateTime(), 6};

    const SavedGameSession::Result refused = Session.ReadVersion(party, damaged);
    EXPECT_FALSE(refused.Done);
    EXPECT_EQ(refused.Status, "File not loaded: damaged has 3 bytes, a test file has 6 or 8");
    EXPECT_TRUE(Session.Path().isEmpty());
    EXPECT_EQ(Record.Bytes, QByteArray(6, '\0'));

    ASSERT_TRUE(Session.ReadVersion(party, good).Done);
    EXPECT_EQ(Session.Path(), party);
    EXPECT_EQ(Record.Bytes, "kept!!");
    EXPECT_EQ(Read(party), "before") << "the page commits its controls before the save";

    ASSERT_TRUE(Session.Save(Ask, AtOnce).Done);
    EXPECT_EQ(Read(party), "kept!!");
    EXPECT_EQ(Kept(party), QList<QByteArray>{"before"}) << "the restore can be undone";
    EXPECT_EQ(Session.RestoredText(good), party + " restored from the backup of " +
                                              QLocale().toString(good.Taken, QLocale::ShortFormat));
}

TEST_F(FileSession, OnlyAnotherWritersChangeIsReadAndEachVanishingIsReportedOnce) {
    const QString party = Put("PARTY.ULT", "before");
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 1000;
    SetWriteTime(party, start);
    ASSERT_TRUE(Session.Open(party).Done);
    EXPECT_FALSE(CheckExternalChange().Done);

    Record.Bytes = "edited";
    ASSERT_TRUE(Session.Save(Ask, AtOnce).Done);
    const SavedGameSession::Result afterOwnSave = CheckExternalChange();
    EXPECT_FALSE(afterOwnSave.Done) << "our own save is no outside change";
    EXPECT_TRUE(afterOwnSave.Status.isEmpty());

    Put("PARTY.ULT", "theirs");
    SetWriteTime(party, start + 5);
    EXPECT_TRUE(CheckExternalChange().Done);
    EXPECT_EQ(Record.Bytes, "theirs");
    EXPECT_FALSE(CheckExternalChange().Done) << "read once";

    Put("PARTY.ULT", "abc");
    SetWriteTime(party, start + 10);
    EXPECT_EQ(CheckExternalChange().Status,
              party + " changed on disk and is no longer a test file (it has 3 bytes)");
    EXPECT_TRUE(CheckExternalChange().Status.isEmpty());
    EXPECT_EQ(Record.Bytes, "theirs");

    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        ASSERT_TRUE(QFile::remove(party));
        EXPECT_EQ(CheckExternalChange().Status, party + " no longer exists");
        EXPECT_TRUE(CheckExternalChange().Status.isEmpty());
        const QByteArray again = "again" + QByteArray::number(time);
        Put("PARTY.ULT", again);
        SetWriteTime(party, start + 20 + time);
        EXPECT_TRUE(CheckExternalChange().Done);
        EXPECT_EQ(Record.Bytes, again);
    }

    // A script's write within the second of the last one (tarnwick set right after Open)
    // is someone else's change too.
    Put("PARTY.ULT", "script");
    QFile file(party);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch((start + 22) * 1000 + 250),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(CheckExternalChange().Done);
    EXPECT_EQ(Record.Bytes, "script");
}

// Each file opened or saved goes first in the game's recent saved games; a file that could
// not be opened does not.
TEST_F(FileSession, OpensAndSavesAreTheRecentSavedGames) {
    const QString first = Put("FIRST.ULT", "first!");
    const QString second = Put("SECOND.ULT", "second");
    const QString wrong = Put("WRONG.ULT", "bad");
    ASSERT_TRUE(Session.Open(first).Done);
    ASSERT_TRUE(Session.Open(second).Done);
    ASSERT_FALSE(Session.Open(wrong).Done);
    ASSERT_TRUE(Session.SaveAs(Folder.filePath("SAVED.ULT"), AtOnce).Done);
    ASSERT_TRUE(Session.Open(first).Done);
    const QStringList native = {QDir::toNativeSeparators(first),
                                QDir::toNativeSeparators(Folder.filePath("SAVED.ULT")),
                                QDir::toNativeSeparators(second)};
    EXPECT_EQ(RecentSavedGames("Ultima III").Paths(), native);
    EXPECT_TRUE(RecentSavedGames("Ultima IV").Paths().isEmpty());
}

// In a GOG game folder with cloud saves on, the game reads the copy in cloud_saves: opening
// the one beside the game warns of it for as long as it is open, its Save still goes where the
// player chose, and says beside its success that the game reads the other.
TEST_F(FileSession, OpeningACopyTheGameDoesNotReadSaysWhichItReads) {
    QDir(Folder.path()).mkpath("Ultima 3/DOSBOX");
    QDir(Folder.path()).mkpath("Ultima 3/cloud_saves");
    Put("Ultima 3/dosboxULTIMA3.conf", "[autoexec]\n");
    Put("Ultima 3/dosboxULTIMA3_single.conf",
        "[autoexec]\nmount C \"..\"\nmount C \"..\\cloud_saves\" -t overlay\nc:\nultima\n");
    const QString beside = Put("Ultima 3/PARTY.ULT", "beside");
    const QString live = Put("Ultima 3/cloud_saves/party.ult", "cloud!");

    const QString nativeBeside = QDir::toNativeSeparators(beside);
    const QString nativeLive = QDir::toNativeSeparators(live);
    const SavedGameSession::Result opened = Session.Open(beside);
    ASSERT_TRUE(opened.Done);
    EXPECT_EQ(opened.Status, nativeBeside + " successfully loaded!");
    EXPECT_EQ(Session.Warning().Text, "The game reads " + nativeLive +
                                          ", not this copy: changes saved here do not reach "
                                          "the game.");
    EXPECT_EQ(Session.Warning().PathTheGameReads, nativeLive);
    Record.Bytes = "edited";
    const SavedGameSession::Result saved = Session.Save(Ask, AtOnce);
    ASSERT_TRUE(saved.Done);
    EXPECT_EQ(saved.Status, nativeBeside + " successfully saved... The game reads " + nativeLive +
                                ", not this copy.");
    EXPECT_EQ(Session.Warning().PathTheGameReads, nativeLive) << "kept while the file is open";
    EXPECT_EQ(Read(beside), "edited");
    EXPECT_EQ(Read(live), "cloud!");

    EXPECT_EQ(Session.Open(live).Status, nativeLive + " successfully loaded!");
    EXPECT_TRUE(Session.Warning().Text.isEmpty());
    ASSERT_TRUE(QFile::remove(live));
    ASSERT_TRUE(Session.Open(beside).Done);
    EXPECT_TRUE(Session.Warning().Text.isEmpty());
    EXPECT_EQ(Session.Save(Ask, AtOnce).Status, nativeBeside + " successfully saved...");

    // A configuration that cannot be read leaves the question open, and says so.
    const QString main = Folder.filePath("Ultima 3/dosboxULTIMA3.conf");
    ASSERT_TRUE(QFile::remove(main));
    ASSERT_TRUE(QDir().mkpath(main));
    ASSERT_TRUE(Session.Open(beside).Done);
    EXPECT_EQ(Session.Warning().Text, "Which copy of this saved game the game reads is unknown: " +
                                          QDir::toNativeSeparators(main) +
                                          " cannot be read (is a folder)");
    EXPECT_TRUE(Session.Warning().PathTheGameReads.isEmpty());
}

#ifdef Q_OS_WIN
// A player pastes a path as Explorer shows it, as a script writes it, in another case or in
// the long form; each opens and saves the one file, and the status line names it in
// Windows' own separators.
TEST_F(FileSession, APathOpensAndSavesHoweverWindowsIsToldIt) {
    const QString path = Put("PARTY.ULT", "before");
    const QString folder = QFileInfo(path).path();
    const QString spellings[] = {path, QDir::fromNativeSeparators(path),
                                 QDir::toNativeSeparators(folder + "/party.ult"),
                                 R"(\\?\)" + QDir::toNativeSeparators(path)};
    for (const QString& spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        const SavedGameSession::Result opened = Session.Open(spelling);
        ASSERT_TRUE(opened.Done) << opened.Status.toStdString();
        EXPECT_EQ(opened.Status, QDir::toNativeSeparators(spelling) + " successfully loaded!");
        Record.Bytes = "edited";
        EXPECT_TRUE(Session.Save(Ask, AtOnce).Done);
        EXPECT_EQ(Read(path), "edited");
        Record.Bytes = "before";
        ASSERT_TRUE(Session.Save(Ask, AtOnce).Done);
    }
    EXPECT_EQ(Entries(), QStringList{"PARTY.ULT"});
}
#endif

// The game wrote the file since it was read: Save writes nothing without the player's word,
// and applying puts the player's changes on the game's file, never the file as first read.
TEST_F(FileSession, SaveOverAFileChangedSinceItWasReadAsksFirst) {
    const QString party = Put("PARTY.ULT", "before");
    ASSERT_TRUE(Session.Open(party).Done);
    Record.Bytes = "bxfxre"; // the second and fourth bytes are the player's
    Put("PARTY.ULT", "BEFORE");

    const SavedGameSession::Result cancelled = Session.Save(Ask, AtOnce);
    EXPECT_EQ(Asked, 1);
    EXPECT_FALSE(cancelled.Done);
    EXPECT_EQ(cancelled.Status, "Error ! Can't save file (PARTY.ULT changed on disk since it was "
                                "read; nothing was written)");
    EXPECT_EQ(Read(party), "BEFORE");
    EXPECT_EQ(Record.Bytes, "bxfxre") << "the player's changes are kept";

    Answer = SavedGameSession::OnChange::ApplyMine;
    const SavedGameSession::Result applied = Session.Save(Ask, AtOnce);
    EXPECT_EQ(Asked, 2);
    EXPECT_TRUE(applied.Done) << applied.Status.toStdString();
    EXPECT_TRUE(applied.RecordReplaced);
    EXPECT_EQ(Read(party), "BxFxRE");
    EXPECT_EQ(Record.Bytes, "BxFxRE");
    EXPECT_EQ(Kept(party).front(), "BEFORE") << "the game's file is kept first";

    Record.Bytes = "theirs";
    Put("PARTY.ULT", "played");
    Answer = SavedGameSession::OnChange::Reload;
    const SavedGameSession::Result reloaded = Session.Save(Ask, AtOnce);
    EXPECT_TRUE(reloaded.RecordReplaced);
    EXPECT_EQ(Record.Bytes, "played");
    EXPECT_EQ(Read(party), "played");
}

#ifdef Q_OS_UNIX
// Someone who may write the folder puts a link to another file where the saved game was, after
// it was read: Save writes nothing there, nor through it, and says why.
TEST_F(FileSession, SaveNeverFollowsALinkPlantedAfterTheRead) {
    const QString victim = Put("victim", "secret");
    const QString party = Put("PARTY.ULT", "before");
    ASSERT_TRUE(Session.Open(party).Done);
    Record.Bytes = "edited";
    ASSERT_TRUE(QFile::remove(party));
    ASSERT_TRUE(QFile::link(victim, party));

    Answer = SavedGameSession::OnChange::ApplyMine;
    const SavedGameSession::Result refused = Session.Save(Ask, AtOnce);
    EXPECT_FALSE(refused.Done);
    EXPECT_EQ(refused.Status, "Error ! Can't save file (PARTY.ULT is no longer the file that was "
                              "read: is a link, not the file that was read)");
    EXPECT_EQ(Read(victim), "secret");
    EXPECT_TRUE(QFileInfo(party).isSymLink());
    EXPECT_EQ(Asked, 0);
}
#endif
