#include "platform/SettingsStore.h"
#include "app/CMainSheet.h"
#include "games/u1/CUltimaI.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/PrintText.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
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

// A file far larger than any the program writes, a settings file or the lock beside one, is
// neither read (the settings library read it whole before the window showed) nor written over:
// the program starts on defaults, the file stays as it was, and the sheet says why once.
TEST(SettingsStore, AFileTooLargeForSettingsIsLeftAsItIsAndReported) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows keeps the settings in the registry";
#else
    ASSERT_TRUE(QDir().mkpath(ConfigHome() + "/Morvand"));
    const qint64 most = 1024 * 1024;
    struct Row {
        QString Path;
        qint64 Size;
        bool Refused;
    };
    const Row rows[] = {
        {"Morvand/Tarnwick.conf", most + 1, true},
        {"Morvand/Tarnwick.ini", most + 1, true},
        {"Morvand/Tarnwick.conf.lock", most + 1, true},
        {"Morvand/Tarnwick.conf", most, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 of %2 bytes").arg(row.Path).arg(row.Size).toStdString());
        const QString path = ConfigHome() + '/' + row.Path;
        const Planted planted(path, Planted::Kind::File);
        // Settings the program could read, made long with empty lines.
        QByteArray bytes = "[General]\nUltima%20I%20Saved%20Game%20Path=/kept/PLAYER1.U1\n";
        bytes.append(QByteArray(row.Size - bytes.size(), '\n'));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), row.Size);
        }

        ::alarm(20); // a regression reads the whole file: end the test run rather than wait
        QString value = "unchanged";
        const bool read = ReadSetting("Ultima I Saved Game Path", value);
        const bool written = WriteSetting("Ultima IV Saved Game Path", "/games/PARTY.SAV");
        const QString problem = SettingsStoreProblem();
        if (row.Refused) {
            WriteProfileInt("StartUp", "StartOnTaskBar", 1);
            CMainSheet sheet;
            EXPECT_EQ(sheet.findChild<CUltimaI*>()->GetStatusText(), problem);
        }
        ::alarm(0);

        if (row.Refused) {
            EXPECT_FALSE(read);
            EXPECT_EQ(value, "unchanged");
            EXPECT_FALSE(written);
            EXPECT_EQ(problem, QDir::toNativeSeparators(path) +
                                   " has more than 1048576 bytes and is left as it is: settings "
                                   "are neither read nor kept this time");
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll() == bytes) << "the file was written over";
        } else {
            EXPECT_TRUE(read);
            EXPECT_EQ(value, "/kept/PLAYER1.U1");
            EXPECT_TRUE(written);
            EXPECT_EQ(problem, "");
        }
    }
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

#ifdef Q_OS_WIN
namespace {

// A value as another tool may store it under the program's key.
void StoreInRegistry(const QString& name, DWORD type, const QByteArray& data) {
    const qsizetype slash = name.lastIndexOf('/');
    const QString key = QStringLiteral("Software\\Morvand\\Tarnwick") +
                        (slash < 0 ? QString() : '\\' + name.left(slash));
    const QString value = name.mid(slash + 1);
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(key.utf16()), 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(opened, reinterpret_cast<const wchar_t*>(value.utf16()), 0, type,
                             reinterpret_cast<const BYTE*>(data.constData()), DWORD(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(opened);
}

// A text as the registry keeps strings: UTF-16 with its terminating zero.
QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
}

} // namespace

// The settings library reads an expandable string, %VARIABLES% and all, and binary data as if
// they were plain strings; a path taken from either would be used literally, and Launch would
// find no file. Only a plain string is taken, as only a string is and no number.
TEST(SettingsStore, TakesOnlyPlainStringsFromTheRegistry) {
    const QString path = R"(C:\Games\Ultima\ULTIMA.EXE)";
    const QString expandable = R"(%ProgramFiles%\Ultima\ULTIMA.EXE)";
    const quint32 number = 7;
    struct Row {
        const char* Type;
        DWORD Kind;
        QByteArray Data;
        bool Taken;
    };
    const Row rows[] = {
        {"REG_SZ", REG_SZ, Utf16(path), true},
        {"REG_EXPAND_SZ", REG_EXPAND_SZ, Utf16(expandable), false},
        {"REG_BINARY", REG_BINARY, Utf16(path), false},
        {"REG_DWORD", REG_DWORD, QByteArray(reinterpret_cast<const char*>(&number), 4), false},
    };
    // A name with a group is a value of a subkey.
    for (const QString name : {"Ultima I Exe Path", "Ultima I/Recent Saved Game 1"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(name.toStdString() + " as " + row.Type);
            StoreInRegistry(name, row.Kind, row.Data);
            QString value = "unchanged";
            EXPECT_EQ(ReadSetting(name, value), row.Taken);
            EXPECT_EQ(value, row.Taken ? path : QStringLiteral("unchanged"));
        }
    }
}
#endif
