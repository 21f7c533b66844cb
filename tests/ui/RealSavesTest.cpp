#include "app/GameTable.h"
#include "formats/SavedGameFile.h"
#include "tests/formats/RecordTestSupport.h"

#include <QDir>

using namespace RecordTest;

namespace {

// Saved games made by the games themselves (and by other tools) must come back byte for
// byte. TARNWICK_REAL_SAVES names a folder with a subfolder per game, numbered as the games
// are in their table: u1 to u5.
TEST(RealSaves, RoundTripByteForByte) {
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    if (root.isEmpty())
        GTEST_SKIP() << "TARNWICK_REAL_SAVES is not set";
    ASSERT_TRUE(QDir(root).exists()) << qPrintable(root);

    const std::vector<GameTable::Game>& games = GameTable::Games();
    int tried = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const QString game = QStringLiteral("u%1").arg(i + 1);
        const QDir folder(QDir(root).filePath(game));
        if (!folder.exists())
            continue;
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(files.isEmpty()) << qPrintable(game) << " holds no file";
        for (const QString& name : files) {
            SCOPED_TRACE(qPrintable(folder.filePath(name)));
            const QByteArray original = Scratch::Get(folder.filePath(name));
            const auto record = games[i].MakeRecord();
            EXPECT_TRUE(SameBytes(RoundTrip(*record, original), original));
            ++tried;
        }
    }
    EXPECT_GT(tried, 0) << qPrintable(root) << " holds no saved game in u1 to u" << games.size();
}

} // namespace
