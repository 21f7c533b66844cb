#include "platform/SettingsStore.h"

#include <QSettings>

#include <gtest/gtest.h>

TEST(SettingsStore, WritesTheValueAndTheVersion) {
    ASSERT_TRUE(WriteSetting("Ultima I Saved Game Path", "/games/u1/PLAYER1.U1"));
    QString value;
    ASSERT_TRUE(ReadSetting("Ultima I Saved Game Path", value));
    EXPECT_EQ(value, "/games/u1/PLAYER1.U1");
    ASSERT_TRUE(ReadSetting("Version", value));
    EXPECT_EQ(value, "1.3.1");
}

TEST(SettingsStore, KeepsLongPathsWhole) {
    const QString longPath = "/" + QString(600, 'x') + "/PARTY.SAV";
    WriteSetting("Ultima IV Saved Game Path", longPath);
    QString value;
    ASSERT_TRUE(ReadSetting("Ultima IV Saved Game Path", value));
    EXPECT_EQ(value, longPath);
}

TEST(SettingsStore, IgnoresMissingAndNonStringValues) {
    QSettings("Morvand", "Tarnwick").setValue("Ultima II Exe Path", QStringList{"a", "b"});
    QString value = "unchanged";
    EXPECT_FALSE(ReadSetting("Ultima II Exe Path", value));
    EXPECT_FALSE(ReadSetting("Ultima III Exe Path", value));
    EXPECT_EQ(value, "unchanged");
}
