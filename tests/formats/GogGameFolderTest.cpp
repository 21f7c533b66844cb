#include "formats/GogGameFolder.h"
#include "tests/support/FolderTree.h"

namespace {

const QByteArray Main = "[autoexec]\n# Lines in this section will be run at startup.\n";
const QByteArray Single = "[autoexec]\n@echo off\nmount C \"..\"\n"
                          "mount C \"..\\cloud_saves\" -t overlay\nc:\nultima.com\nexit\n";

TEST(GogGameFolder, FindsGogsPairInTheOrderOfItsShortcut) {
    FolderTree files;
    const QString game = files.Folder("Ultima 5");
    const QString start = files.Folder("Ultima 5/DOSBox");
    const QString single = files.Put("Ultima 5/dosboxULTIMA5_single.conf", Single);
    const QString main = files.Put("Ultima 5/DOSBOXultima5.CONF", Main);
    files.Put("Ultima 5/dosbox.conf.bak", Main);
    const GogGameFolder gog(game);
    ASSERT_TRUE(gog.IsGog());
    EXPECT_EQ(gog.ConfigFiles(), (QStringList{main, single}));
    EXPECT_EQ(gog.StartFolder(), start);
    EXPECT_EQ(gog.Read().DriveOf('C')->Folder, game);

    EXPECT_FALSE(GogGameFolder(files.Folder("Ultima 5/DOSBox")).IsGog());
    EXPECT_FALSE(GogGameFolder(files.Path("nowhere")).IsGog());
}

// Which copy the game reads, for a copy beside the game, one in cloud_saves, and a file in no
// GOG folder at all.
TEST(GogGameFolder, TellsWhichCopyTheGameReads) {
    FolderTree files;
    files.Folder("Ultima 4/DOSBOX");
    files.Put("Ultima 4/dosboxULTIMA4.conf", Main);
    files.Put("Ultima 4/dosboxULTIMA4_single.conf", Single);
    const QString beside = files.Put("Ultima 4/PARTY.SAV");
    const QString elsewhere = files.Put("copies/PARTY.SAV");
    QString problem;
    EXPECT_EQ(GogGameFolder::CopyTheGameReads(beside, problem), beside);
    EXPECT_EQ(GogGameFolder::CopyTheGameReads(elsewhere, problem), QString());

    const QString cloud = files.Put("Ultima 4/cloud_saves/PARTY.SAV");
    EXPECT_EQ(GogGameFolder::CopyTheGameReads(beside, problem), cloud);
    EXPECT_EQ(GogGameFolder::CopyTheGameReads(cloud, problem), cloud);
    EXPECT_TRUE(problem.isEmpty());

    QFile::remove(files.Path("Ultima 4/dosboxULTIMA4.conf"));
    files.Folder("Ultima 4/dosboxULTIMA4.conf"); // there, but no file to read
    EXPECT_EQ(GogGameFolder::CopyTheGameReads(beside, problem), QString());
    EXPECT_TRUE(problem.contains("dosboxULTIMA4.conf cannot be read")) << qPrintable(problem);
}

} // namespace
