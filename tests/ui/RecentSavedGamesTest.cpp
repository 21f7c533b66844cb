#include "pages/RecentSavedGames.h"
#include "pages/KnownFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString SavePath(int number) {
    return QDir::toNativeSeparators(
        QDir::temp().filePath(QStringLiteral("SAVE%1.SAV").arg(number)));
}

} // namespace

TEST(RecentSavedGames, KeepsTheLastEightNewestFirstInTheGamesSection) {
    const RecentSavedGames recent("Ultima IV");
    for (int number = 1; number <= 10; ++number)
        recent.Add(SavePath(number));
    recent.Add(SavePath(7)); // opened again: moves up, once
    QStringList expected = {SavePath(7)};
    for (const int number : {10, 9, 8, 6, 5, 4, 3})
        expected << SavePath(number);
    EXPECT_EQ(recent.Paths(), expected);

    EXPECT_TRUE(RecentSavedGames("Ultima V").Paths().isEmpty());
    QSettings settings("Morvand", "Tarnwick");
    settings.beginGroup("Ultima IV");
    EXPECT_EQ(settings.value("Recent Saved Game 1").toString(), SavePath(7));
    EXPECT_EQ(settings.value("Recent Saved Game 8").toString(), SavePath(3));
}

// A disk that stops answering holds up neither the question nor the end of KnownFiles: the
// answer comes when the check does.
TEST(KnownFiles, ACheckThatHangsHoldsNothingUp) {
    static QSemaphore release; // outlives the thread left stuck at the end
    QElapsedTimer clock;
    clock.start();
    {
        KnownFiles files(nullptr, [](const QString& path) {
            release.acquire();
            return !path.contains("gone");
        });
        QSignalSpy learnt(&files, &KnownFiles::Learnt);
        files.Refresh({"here", "gone"});
        EXPECT_TRUE(files.MayExist("gone")) << "nothing is known yet";
        release.release(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !files.MayExist("gone"); }, 10000));
        EXPECT_TRUE(files.MayExist("here"));
        EXPECT_EQ(learnt.count(), 1) << "only a change is told";

        files.Refresh({"stuck"});
    }
    EXPECT_LT(clock.elapsed(), 5000) << "KnownFiles' end waited for a hung check";
    release.release(); // lets the abandoned thread end
}
