#include "games/u1/CFile_Data_U1.h"
#include "games/u2/CFile_Data_U2.h"
#include "games/u3/CFile_Data_U3.h"
#include "games/u4/CFile_Data_U4.h"
#include "games/u5/CFile_Data_U5.h"
#include "tests/formats/RecordTestSupport.h"

#include <QDir>

#include <functional>
#include <memory>

using namespace RecordTest;

namespace {

// Saved games made by the games themselves (and by other tools) must come back byte for
// byte. TARNWICK_REAL_SAVES names a folder with a subfolder per game, u1 to u5.
TEST(RealSaves, RoundTripByteForByte) {
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    if (root.isEmpty())
        GTEST_SKIP() << "TARNWICK_REAL_SAVES is not set";
    ASSERT_TRUE(QDir(root).exists()) << qPrintable(root);

    const std::pair<const char*, std::function<std::unique_ptr<SavedGameFile>()>> games[] = {
        {"u1", [] { return std::make_unique<CFile_Data_U1>(); }},
        {"u2", [] { return std::make_unique<CFile_Data_U2>(); }},
        {"u3", [] { return std::make_unique<CFile_Data_U3>(); }},
        {"u4", [] { return std::make_unique<CFile_Data_U4>(); }},
        {"u5", [] { return std::make_unique<CFile_Data_U5>(); }},
    };
    int tried = 0;
    for (const auto& [game, makeRecord] : games) {
        const QDir folder(QDir(root).filePath(game));
        if (!folder.exists())
            continue;
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(files.isEmpty()) << game << " holds no file";
        for (const QString& name : files) {
            SCOPED_TRACE(qPrintable(folder.filePath(name)));
            const QByteArray original = Scratch::Get(folder.filePath(name));
            const auto record = makeRecord();
            EXPECT_TRUE(SameBytes(RoundTrip(*record, original), original));
            ++tried;
        }
    }
    EXPECT_GT(tried, 0) << qPrintable(root) << " holds no saved game in u1 to u5";
}

} // namespace
