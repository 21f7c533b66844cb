#include "pages/CBackupsDlg.h"
#include "formats/BackupStore.h"
#include "games/u1/CUltimaI.h"
#include "pages/RecentSavedGames.h"
#include "tests/support/PageDriver.h"
#include "tests/support/UltimaIFile.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

namespace Id = UltimaIControl;
using UltimaIFile::LE16At;

namespace {

// Stands in for the file manager: takes the folders handed to it.
class FolderCatcher : public QObject {
    Q_OBJECT

public:
    FolderCatcher() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~FolderCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

// The file with another strength, as a copy of it that differs from every state of the test.
QByteArray WithStrength(quint16 strength) {
    QByteArray bytes = UltimaIFile::Bytes();
    UltimaIFile::PutLE16(bytes, 0x18, strength);
    return bytes;
}

// The dialog once its list is filled.
void WaitUntilListed(const CBackupsDlg& dialog) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.IsLooking(); }, 10000));
}

void PutCopy(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(bytes), bytes.size());
}

class Backups : public ::testing::Test {
protected:
    PageDriver<CUltimaI> Driver;
    const BackupStore Store{"Ultima I"};
    QString Path;

    void SetUp() override {
        Path = Driver.WriteFile("PLAYER1.U1", UltimaIFile::Bytes());
        Driver.Open(Path);
    }

    QByteArray OnDisk() const { return PageDriver<CUltimaI>::ReadFile(Path); }

    QList<QByteArray> Kept() const {
        QList<QByteArray> contents;
        for (const BackupVersion& version : Store.Versions(Path))
            contents << PageDriver<CUltimaI>::ReadFile(version.Path);
        return contents;
    }

    // Opens the dialog, moves down the list as far as asked, presses Enter, and answers the
    // question that follows.
    void RestoreWithKeys(int down, const QString& answer = "&Restore") {
        Driver.Dialogs.AskAnswers.enqueue(answer);
        CBackupsDlg dialog(Driver.page());
        WaitUntilListed(dialog);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTreeWidget* list = dialog.VersionList();
        ASSERT_TRUE(list->hasFocus());
        for (int i = 0; i < down; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        Driver.page().activateWindow();
    }
};

} // namespace

TEST_F(Backups, SaveKeepsTheFileAsItWasOnceForEachDifferentState) {
    Driver.Click(PageControl::Save);
    Driver.Click(PageControl::Save);
    EXPECT_EQ(Kept(), QList<QByteArray>{UltimaIFile::Bytes()});

    Driver.Type(Id::Strength, "77");
    Driver.Click(PageControl::Save);
    EXPECT_EQ(Kept().size(), 1); // what it replaced was the same as the newest copy
    const QByteArray edited = OnDisk();
    Driver.Type(Id::Strength, "78");
    Driver.Click(PageControl::Save);
    EXPECT_EQ(Kept(), (QList<QByteArray>{edited, UltimaIFile::Bytes()}));
    EXPECT_EQ(Driver.Status(), Path + " successfully saved...");
}

TEST_F(Backups, WithoutABackupNothingIsSaved) {
    ASSERT_TRUE(QDir().mkpath(BackupStore::Root()));
    QFile blocker(Store.GameFolder()); // a file where the folder belongs stops even root
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Driver.Type(Id::Strength, "77");
    Driver.Click(PageControl::Save);
    EXPECT_EQ(OnDisk(), UltimaIFile::Bytes());
    EXPECT_TRUE(Driver.Status().startsWith("Error ! Can't save file (no backup of PLAYER1.U1: "))
        << Driver.Status().toStdString();
    EXPECT_EQ(Driver.Text(Id::Strength), "77"); // the edit is still there to save later
}

TEST_F(Backups, RestorePutsTheOldBytesBackAndCanItselfBeUndone) {
    Driver.Type(Id::Strength, "77");
    Driver.Click(PageControl::Save);
    const QByteArray edited = OnDisk();
    Driver.Type(Id::Strength, "5"); // not saved: a restore replaces it, once the player agrees

    RestoreWithKeys(0, "Cancel");
    EXPECT_EQ(OnDisk(), edited);
    EXPECT_EQ(Driver.Text(Id::Strength), "5");
    const QString question = Driver.Dialogs.Questions.last().Text;
    EXPECT_TRUE(question.startsWith("Restore PLAYER1.U1 from the backup of "));
    EXPECT_TRUE(question.endsWith("The file as it is now is replaced; it is kept as a backup "
                                  "first. Your changes not saved to PLAYER1.U1 (Ultima I) are "
                                  "lost."))
        << question.toStdString();

    RestoreWithKeys(0);
    EXPECT_EQ(OnDisk(), UltimaIFile::Bytes());
    EXPECT_EQ(Driver.Text(Id::Strength), "31");
    EXPECT_TRUE(Driver.Status().startsWith(Path + " restored from the backup of "));

    // The restore kept what it replaced: newest first, the edit, then the original.
    ASSERT_EQ(Kept(), (QList<QByteArray>{edited, UltimaIFile::Bytes()}));
    RestoreWithKeys(0);
    EXPECT_EQ(OnDisk(), edited);
    EXPECT_EQ(Driver.Text(Id::Strength), "77");

    RestoreWithKeys(2); // the oldest is the file as first opened
    EXPECT_EQ(OnDisk(), UltimaIFile::Bytes());
}

TEST_F(Backups, DialogListsTheVersionsAndShowsTheirFolder) {
    Driver.Click(PageControl::Save);
    CBackupsDlg dialog(Driver.page());
    WaitUntilListed(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Backups of PLAYER1.U1");
    QTreeWidget* list = dialog.VersionList();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(2), "820 bytes");
    const BackupVersion version = Store.Versions(Path).front();
    EXPECT_EQ(list->topLevelItem(0)->text(1), version.Taken.toString("HH:mm:ss"));
    bool labelled = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labelled |= label->buddy() == list;
    EXPECT_TRUE(labelled);

    const FolderCatcher fileManager;
    QTest::mouseClick(dialog.OpenFolderButton(), Qt::LeftButton);
    EXPECT_EQ(fileManager.Opened, QList<QUrl>{QUrl::fromLocalFile(Store.FolderFor(Path))});
}

TEST_F(Backups, AFileWithoutBackupsOffersNothingToRestore) {
    CBackupsDlg dialog(Driver.page());
    WaitUntilListed(dialog);
    EXPECT_EQ(dialog.VersionList()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled());
    EXPECT_FALSE(dialog.OpenFolderButton()->isEnabled());
    EXPECT_EQ(dialog.Note()->text(), "There are no backups of this file yet.");

#ifndef Q_OS_WIN
    // Where no copy can be kept, the dialog says why rather than that none was taken yet.
    const QByteArray home = qgetenv("HOME");
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_HOME");
    qputenv("HOME", "");
    CBackupsDlg homeless(Driver.page());
    WaitUntilListed(homeless);
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_EQ(homeless.Note()->text(), "Backups cannot be kept: HOME is empty.");
#endif
}

// The same name in another folder is another file: its tab is offered none of the first's
// copies, so a restore can never write one folder's character into another's file.
TEST_F(Backups, AFileOfTheSameNameElsewhereIsOfferedOnlyItsOwnCopies) {
    Driver.Type(Id::Strength, "77");
    Driver.Click(PageControl::Save);
    ASSERT_TRUE(QDir().mkpath(Driver.PathOf("other")));
    const QString other = Driver.WriteFile("other/PLAYER1.U1", UltimaIFile::Bytes());
    Driver.Open(other);

    CBackupsDlg dialog(Driver.page());

    WaitUntilListed(dialog);
    EXPECT_EQ(dialog.VersionList()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled());
}

// Copies kept per file name by earlier versions stay where they were and are pointed to,
// never offered for a restore: nobody can tell which folder's file each was of.
TEST_F(Backups, CopiesKeptByNameOnlyArePointedToNotRestored) {
    const QString earlier = Store.GameFolder() + "/PLAYER1.U1";
    ASSERT_TRUE(QDir().mkpath(earlier));
    QFile copy(earlier + "/2026-01-02T03-04-05.678Z");
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(UltimaIFile::Bytes());
    copy.close();

    CBackupsDlg dialog(Driver.page());

    WaitUntilListed(dialog);
    EXPECT_EQ(dialog.VersionList()->topLevelItemCount(), 0);
    EXPECT_FALSE(dialog.RestoreButton()->isEnabled());
    EXPECT_TRUE(dialog.Note()->text().contains(QDir::toNativeSeparators(earlier)))
        << dialog.Note()->text().toStdString();
    const FolderCatcher fileManager;
    QTest::mouseClick(dialog.OpenFolderButton(), Qt::LeftButton);
    EXPECT_EQ(fileManager.Opened, QList<QUrl>{QUrl::fromLocalFile(earlier)});
    EXPECT_TRUE(copy.exists());
}

// Copies named as earlier versions named them are restored like any other.
TEST_F(Backups, ACopyNamedAsEarlierVersionsDidIsRestored) {
    const QByteArray earlier = WithStrength(55);
    PutCopy(Store.FolderFor(Path) + "/2026-01-02T03-04-05.678Z", earlier);
    Driver.Type(Id::Strength, "77");
    Driver.Click(PageControl::Save);

    RestoreWithKeys(1); // below the copy of the file as first opened
    EXPECT_EQ(OnDisk(), earlier);
    EXPECT_EQ(Driver.Text(Id::Strength), "55");
}

// Earlier versions kept a history per path as spelled: copies taken while the file was opened
// through a link are shown beside its own, with that path, and restored like them.
TEST_F(Backups, VersionsKeptThroughALinkAreShownAndRestored) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Qt makes shortcuts on Windows, not links a path can run through";
#else
    const QString alias = Driver.PathOf("alias");
    ASSERT_TRUE(QFile::link(QFileInfo(Path).absolutePath(), alias));
    const QString linked = alias + "/PLAYER1.U1";
    RecentSavedGames("Ultima I").Add(linked);
    const QString earlier =
        Store.GameFolder() + "/PLAYER1.U1 in alias " +
        QCryptographicHash::hash(linked.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    const QByteArray kept = WithStrength(55);
    PutCopy(earlier + "/2026-01-02T03-04-05.678Z", kept);

    {
        CBackupsDlg dialog(Driver.page());
        WaitUntilListed(dialog);
        QTreeWidget* list = dialog.VersionList();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_FALSE(list->isColumnHidden(CBackupsDlg::KeptForColumn));
        EXPECT_EQ(list->topLevelItem(0)->text(CBackupsDlg::KeptForColumn), linked);
        EXPECT_TRUE(dialog.RestoreButton()->isEnabled());
        const FolderCatcher fileManager;
        QTest::mouseClick(dialog.OpenFolderButton(), Qt::LeftButton);
        EXPECT_EQ(fileManager.Opened, QList<QUrl>{QUrl::fromLocalFile(earlier)});
    }
    RestoreWithKeys(0);
    EXPECT_EQ(OnDisk(), kept);
    // What the restore replaced went into the file's own history.
    EXPECT_EQ(Kept(), QList<QByteArray>{UltimaIFile::Bytes()});
#endif
}

#include "CBackupsDlgTest.moc"
