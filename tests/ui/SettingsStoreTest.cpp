#include "platform/SettingsStore.h"
#include "app/CMainSheet.h"
#include "games/u1/CUltimaI.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// Planted in the settings file's place, a named pipe would block the start, every Open and
// minimising: the store leaves it alone, runs on defaults, and the sheet says so once.
TEST(SettingsStore, ANamedPipeInTheStoresPlaceIsLeftAloneAndReported) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the settings in the registry, where no pipe can be planted";
#else
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Morvand";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString name : {"Tarnwick.conf", "Tarnwick.ini"}) {
        SCOPED_TRACE(name.toStdString());
        const QString store = folder + '/' + name;
        const QString saved = store + ".saved";
        QFile::rename(store, saved);
        ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0644), 0);

        ::alarm(20); // a regression blocks: end the test run rather than hang it
        QString value = "unchanged";
        EXPECT_FALSE(ReadSetting("Ultima I Saved Game Path", value));
        EXPECT_EQ(value, "unchanged");
        EXPECT_FALSE(WriteSetting("Ultima I Saved Game Path", "/games/PLAYER1.U1"));
        WriteProfileInt("StartUp", "StartOnTaskBar", 1);
        const QString problem = SettingsStoreProblem();
        CMainSheet sheet;
        CEditorPage* first = qobject_cast<CEditorPage*>(sheet.findChild<CUltimaI*>());
        ::alarm(0);

        EXPECT_EQ(problem, QDir::toNativeSeparators(store) +
                               " is a named pipe: settings are neither read nor kept this time");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetStatusText(), problem);
        QFile::remove(store);
        QFile::rename(saved, store);
    }
    EXPECT_EQ(SettingsStoreProblem(), "");
    EXPECT_TRUE(WriteSetting("Ultima I Saved Game Path", "/games/PLAYER1.U1"));
#endif
}

#ifdef Q_OS_WIN
// Every setting a player's Windows keeps, the start-up profile values too, is a value under
// the program's own registry key, where other Windows tools find it.
TEST(SettingsStore, EverySettingIsInTheRegistry) {
    ASSERT_TRUE(WriteSetting("Ultima I Saved Game Path", R"(C:\Games\PLAYER1.U1)"));
    WriteProfileInt("StartUp", "StartOnTaskBar", 1);
    const QSettings registry(R"(HKEY_CURRENT_USER\Software\Morvand\Tarnwick)",
                             QSettings::NativeFormat);
    EXPECT_EQ(registry.value("Ultima I Saved Game Path").toString(), R"(C:\Games\PLAYER1.U1)");
    EXPECT_EQ(registry.value("StartUp/StartOnTaskBar").toInt(), 1);
    EXPECT_EQ(registry.value("Version").toString(), "1.3.1");
}
#endif
