#include "formats/DosBoxConfig.h"
#include "tests/support/FolderTree.h"
#include "tests/support/NamedPipe.h"

namespace {

// What GOG ships beside Ultima IV: its DOSBox in DOSBOX, started there with both files.
const QByteArray GogMain = "[sdl]\r\nfullscreen=false\r\n[dosbox]\r\nmachine=svga_s3\r\n"
                           "[autoexec]\r\n# Lines in this section will be run at startup.\r\n";
const QByteArray GogSingle =
    "[autoexec]\r\n@echo off\r\nmount C \"..\"\r\n"
    "mount C \"..\\cloud_saves\" -t overlay\r\nimgmount d \"..\\game.ins\" "
    "-t iso\r\nc:\r\ncls\r\nultima.com\r\nexit\r\n";

struct GogFolder {
    FolderTree Files;
    QString Game = Files.Folder("Ultima 4 - Quest of the Avatar");
    QString Start = Files.Folder("Ultima 4 - Quest of the Avatar/DOSBOX");
    QStringList Configs = {
        Files.Put("Ultima 4 - Quest of the Avatar/dosboxULTIMA4.conf", GogMain),
        Files.Put("Ultima 4 - Quest of the Avatar/dosboxULTIMA4_single.conf", GogSingle)};
};

TEST(DosBoxConfig, GogMountsTheGameFolderFromItsDosBoxFolderWithCloudSavesOver) {
    GogFolder gog;
    const QString cloud = gog.Files.Folder("Ultima 4 - Quest of the Avatar/cloud_saves");
    const DosBoxConfig config = DosBoxConfig::Read(gog.Configs, gog.Start);
    ASSERT_TRUE(config.Problem().isEmpty()) << qPrintable(config.Problem());
    ASSERT_NE(config.DriveOf('c'), nullptr);
    EXPECT_EQ(config.DriveOf('C')->Folder, gog.Game);
    EXPECT_EQ(config.DriveOf('C')->Overlay, cloud);
    // The image is not a folder: D: is not one of ours.
    EXPECT_EQ(config.DriveOf('D'), nullptr);

    // Beside the game only: the game reads that one.
    const QString beside = gog.Files.Put("Ultima 4 - Quest of the Avatar/PARTY.SAV");
    EXPECT_EQ(config.HostFile("C:\\PARTY.SAV"), beside);
    EXPECT_EQ(config.HostFile("c:\\party.sav"), beside);
    // A copy in the overlay, in any case, wins.
    const QString live = gog.Files.Put("Ultima 4 - Quest of the Avatar/cloud_saves/party.sav");
    EXPECT_EQ(config.HostFile("C:\\PARTY.SAV"), live);
    EXPECT_EQ(config.HostFile("C:\\MONSTERS.SAV"), QString());
    EXPECT_EQ(config.DosPathOf(live), "C:\\PARTY.SAV");
    EXPECT_EQ(config.DosPathOf(beside), "C:\\PARTY.SAV");
    EXPECT_EQ(config.DosPathOf(gog.Files.Path("elsewhere/PARTY.SAV")), QString());
}

// DOSBox resolves a relative folder from where it was started, not from the file naming it.
TEST(DosBoxConfig, RelativeFoldersStartFromTheStartFolder) {
    FolderTree files;
    const QString start = files.Folder("start");
    const QString game = files.Folder("start/game");
    files.Folder("configs/game");
    const QString config = files.Put("configs/dosbox.conf", "[autoexec]\nmount c game\n");
    EXPECT_EQ(DosBoxConfig::Read({config}, start).DriveOf('C')->Folder, game);
}

// Lines of [autoexec] as people write them: each either mounts C: on "ultima game" or does not.
TEST(DosBoxConfig, MountLinesAsWritten) {
    struct Case {
        const char* Text;
        bool Mounts;
    };
    const Case cases[] = {
        {"[autoexec]\nmount c \"ultima game\"\n", true},
        {"[AUTOEXEC]\r\nMOUNT C \"ultima game\"\r\n", true},
        {"[autoexec]\n@mount C: \"ultima game\"\n", true},
        {"[autoexec]\n  mount\tc  ultima\" \"game  -freesize 100 -label ULTIMA\n", true},
        {"[autoexec]\nmount -t dir c \"ultima game/\"\n", true},
        {"[autoexec]\nmount c ultima game\n", false}, // "ultima" is not there
        {"[autoexec]\nmount c missing\n", false},     // DOSBox refuses a folder not there
        {"[autoexec]\n# mount c \"ultima game\"\n", false},
        {"[dosbox]\nmount c \"ultima game\"\n", false},
        {"[autoexec]\n[sdl]\nmount c \"ultima game\"\n", false},
        {"[autoexec]\nmount c\n", false},
        {"[autoexec]\nmount cc \"ultima game\"\n", false},
        {"[autoexec]\nmount c \"ultima game\"\nmount -u c\n", false},
        {"[autoexec]\nmount c \"ultima game\" -t overlay\n", false}, // nothing to lay it over
        {"[autoexec]\necho mount c \"ultima game\"\nimgmount c \"ultima game\"\n", false},
        {"mount c \"ultima game\"\n", false},
        {"", false},
    };
    for (const Case& test : cases) {
        FolderTree files;
        const QString game = files.Folder("ultima game");
        const QString config = files.Put("dosbox.conf", test.Text);
        const DosBoxConfig read = DosBoxConfig::Read({config}, files.Path("."));
        EXPECT_TRUE(read.Problem().isEmpty()) << test.Text;
        const DosBoxConfig::Drive* drive = read.DriveOf('C');
        EXPECT_EQ(drive ? drive->Folder : QString(), test.Mounts ? game : QString()) << test.Text;
    }
}

// Several files run in their order: the first mount of a drive stays, later files may lay
// an overlay over it or unmount it.
TEST(DosBoxConfig, SeveralFilesRunInOrder) {
    FolderTree files;
    const QString first = files.Folder("first");
    const QString second = files.Folder("second");
    const QString over = files.Folder("over");
    const QString mountFirst = files.Put("a.conf", "[autoexec]\nmount c first\n");
    const QString mountSecond = files.Put("b.conf", "[autoexec]\nmount c second\n");
    const QString overlay = files.Put("c.conf", "[autoexec]\nmount c over -t overlay\n");
    const QString unmount = files.Put("d.conf", "[autoexec]\nmount -u c\n");
    const QString start = files.Path(".");

    const DosBoxConfig firstWins = DosBoxConfig::Read({mountFirst, mountSecond, overlay}, start);
    EXPECT_EQ(firstWins.DriveOf('C')->Folder, first);
    EXPECT_EQ(firstWins.DriveOf('C')->Overlay, over);
    EXPECT_EQ(DosBoxConfig::Read({mountSecond, mountFirst}, start).DriveOf('C')->Folder, second);
    EXPECT_EQ(DosBoxConfig::Read({overlay, mountFirst}, start).DriveOf('C')->Overlay, QString());
    EXPECT_EQ(DosBoxConfig::Read({mountFirst, unmount}, start).DriveOf('C'), nullptr);
    EXPECT_EQ(DosBoxConfig::Read({mountFirst, unmount, mountSecond}, start).DriveOf('C')->Folder,
              second);
}

TEST(DosBoxConfig, FilesBelowTheDriveAreFoundInAnyCase) {
    FolderTree files;
    files.Folder("game");
    const QString saved = files.Put("game/Saves/Saved.Gam");
    const QString config = files.Put("dosbox.conf", "[autoexec]\nmount c game\n");
    const DosBoxConfig read = DosBoxConfig::Read({config}, files.Path("."));
    EXPECT_EQ(read.HostFile("C:\\SAVES\\SAVED.GAM"), saved);
    EXPECT_EQ(read.HostFile("c:/saves/saved.gam"), saved);
    EXPECT_EQ(read.HostFile("C:\\SAVES"), QString()); // a folder is no file
    EXPECT_EQ(read.HostFile("D:\\SAVED.GAM"), QString());
    EXPECT_EQ(read.HostFile("SAVED.GAM"), QString());
    EXPECT_EQ(read.DosPathOf(saved), "C:\\SAVES\\SAVED.GAM");
}

// A file DOSBox would read but we cannot is reported, and nothing is taken from the others.
TEST(DosBoxConfig, UnreadableFilesAreReported) {
    FolderTree files;
    files.Folder("game");
    const QString good = files.Put("good.conf", "[autoexec]\nmount c game\n");
    const QString pipe = NamedPipeAt(files.Path("pipe.conf"));
    ASSERT_FALSE(pipe.isEmpty());
    for (const QString& bad : {files.Path("missing.conf"), files.Folder("folder.conf"), pipe}) {
        const DosBoxConfig read = DosBoxConfig::Read({good, bad}, files.Path("."));
        EXPECT_TRUE(read.Problem().startsWith(QDir::toNativeSeparators(bad) + " cannot be read"))
            << qPrintable(read.Problem());
        EXPECT_EQ(read.DriveOf('C'), nullptr);
    }
}

// A file far larger than any configuration is refused, not read to its end: it is read at each
// Open, and for each saved game the finder lists.
TEST(DosBoxConfig, RefusesAFileNoConfigurationIsAsLargeAs) {
    FolderTree files;
    files.Folder("game");
    const QString huge = files.Put("huge.conf", "[autoexec]\nmount c game\n");
    ASSERT_TRUE(QFile(huge).resize(100 * 1024 * 1024));
    const DosBoxConfig read = DosBoxConfig::Read({huge}, files.Path("."));
    EXPECT_EQ(read.Problem(), QDir::toNativeSeparators(huge) +
                                  " cannot be read (it has more than 1048576 bytes, no DOSBox "
                                  "configuration has)");
    EXPECT_EQ(read.DriveOf('C'), nullptr);
}

} // namespace
