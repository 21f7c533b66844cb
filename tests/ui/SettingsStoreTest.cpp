#include "platform/SettingsStore.h"
#include "app/CMainSheet.h"
#include "games/u1/CUltimaI.h"
#include "tests/support/NamedPipe.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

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

#ifndef Q_OS_WIN
namespace {

// Something other than a regular file at path for one case; what was there is set aside and
// put back afterwards, so the cases after it find the store as it was.
class Planted {
public:
    enum class Kind { Pipe, Folder, File };

    Planted(const QString& path, Kind kind) : Path(path) {
        QDir().rename(Path, Saved);
        if (kind == Kind::Pipe)
            NamedPipeAt(Path);
        else if (kind == Kind::Folder)
            EXPECT_TRUE(QDir().mkdir(Path));
        else
            EXPECT_TRUE(QFile(Path).open(QIODevice::WriteOnly));
    }
    ~Planted() {
        if (QFileInfo(Path).isDir())
            QDir().rmdir(Path);
        else
            QFile::remove(Path);
        QDir().rename(Saved, Path);
    }

private:
    QString Path;
    QString Saved = Path + ".saved";
};

QString ConfigHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace
#endif

// The settings library takes a lock file beside the store to write, and waits on it for ever
// when that is a named pipe or a folder; it can keep nothing when the store's folder is a file.
TEST(SettingsStore, ALockFileOrAFolderInTheWayIsLeftAloneAndReported) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the settings in the registry, where no pipe can be planted";
#else
    ASSERT_TRUE(QDir().mkpath(ConfigHome() + "/Morvand"));
    struct Row {
        QString Path;
        Planted::Kind Kind;
        QString Reason;
    };
    const Row rows[] = {
        {"Morvand/Tarnwick.conf.lock", Planted::Kind::Pipe, "is a named pipe"},
        {"Morvand/Tarnwick.ini.lock", Planted::Kind::Pipe, "is a named pipe"},
        {"Morvand/Tarnwick.conf.lock", Planted::Kind::Folder, "is a folder"},
        {"Morvand", Planted::Kind::File, "is not a folder"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path.toStdString());
        const QString path = ConfigHome() + '/' + row.Path;
        const Planted planted(path, row.Kind);

        ::alarm(20); // a regression blocks: end the test run rather than hang it
        QString value = "unchanged";
        EXPECT_FALSE(ReadSetting("Ultima I Saved Game Path", value));
        EXPECT_FALSE(WriteSetting("Ultima I Saved Game Path", "/games/PLAYER1.U1"));
        WriteProfileInt("StartUp", "StartOnTaskBar", 1);
        ::alarm(0);

        EXPECT_EQ(value, "unchanged");
        EXPECT_EQ(SettingsStoreProblem(), QDir::toNativeSeparators(path) + ' ' + row.Reason +
                                              ": settings are neither read nor kept this time");
    }
    EXPECT_EQ(SettingsStoreProblem(), "");
    EXPECT_TRUE(WriteSetting("Ultima I Saved Game Path", "/games/PLAYER1.U1"));
#endif
}

// The organisation's file beside the store's folder and the system-wide files under
// XDG_CONFIG_DIRS are fallbacks the program never writes: it reads none of them, so nothing
// there can block it.
TEST(SettingsStore, ReadsNoFallbackFiles) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the settings in the registry, where no pipe can be planted";
#else
    ASSERT_TRUE(QDir().mkpath(ConfigHome()));
    const QTemporaryDir system;
    ASSERT_TRUE(QDir(system.path()).mkdir("Morvand"));
    for (const QString name :
         {"Morvand.conf", "Morvand.ini", "Morvand/Tarnwick.conf", "Morvand/Tarnwick.ini"})
        NamedPipeAt(system.filePath(name));
    const QByteArray systemFolders = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()));
    {
        const Planted conf(ConfigHome() + "/Morvand.conf", Planted::Kind::Pipe);
        const Planted ini(ConfigHome() + "/Morvand.ini", Planted::Kind::Pipe);

        ::alarm(20); // a regression blocks: end the test run rather than hang it
        EXPECT_TRUE(WriteSetting("Ultima I Saved Game Path", "/games/PLAYER1.U1"));
        QString value;
        EXPECT_TRUE(ReadSetting("Ultima I Saved Game Path", value));
        WriteProfileInt("StartUp", "StartOnTaskBar", 1);
        ::alarm(0);

        EXPECT_EQ(value, "/games/PLAYER1.U1");
        EXPECT_EQ(SettingsStoreProblem(), "");
    }
    if (systemFolders.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", systemFolders);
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
