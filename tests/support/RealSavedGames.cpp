#include "tests/support/RealSavedGames.h"

#include "tests/support/PageDriver.h"
#include "tests/support/TestBytes.h"

#include <QDir>

void RealSavedGames::SetUp() {
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    if (root.isEmpty())
        GTEST_SKIP() << "TARNWICK_REAL_SAVES is not set";
    Folder = QDir(root).filePath(GetParam().Folder);
    if (!QDir(Folder).exists())
        GTEST_SKIP() << "no saved game of this game in " << root.toStdString();
}

// Saved games made by the games themselves open and save back byte for byte through the
// page, every character having passed through the controls once; and none of it counts as a
// change the player would be asked about.
TEST_P(RealSavedGames, ComeBackByteForByteThroughThePage) {
    const RealSavedGamesCase& row = GetParam();
    const QFileInfoList files = QDir(Folder).entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << Folder.toStdString() << " holds no file";
    PageDriver<CEditorPage> driver(row.Make);
    for (const QFileInfo& file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const QByteArray original = driver.ReadFile(file.filePath());
        const QString copy = driver.OpenFile(file.fileName(), original);
        for (int position = 0; position < row.Characters; ++position)
            driver.PickAt(row.NameList, position);
        EXPECT_FALSE(driver.page().HasUnsavedChanges());
        EXPECT_TRUE(TestBytes::SameBytes(driver.SaveAndRead(copy), original));
    }
}
