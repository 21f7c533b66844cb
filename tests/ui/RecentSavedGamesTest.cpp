#include "pages/RecentSavedGames.h"

#include <QDir>
#include <QSettings>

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
