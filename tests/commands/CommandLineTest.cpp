// The commands as a player's script runs them: the program started with its arguments, its
// output, its exit status and the file's bytes afterwards.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << qPrintable(text);
}

struct Outcome {
    int Status = -1;
    QString Out, Err;
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        // An Ultima IV party of zeros, but for a leader and some gold.
        QByteArray party(502, '\0');
        party.replace(0x1C, 4, "Iolo");
        party[0x144] = char(200);
        Party = Put("PARTY.SAV", party);
    }

    QString Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    Outcome Run(const QStringList& arguments, const QByteArray& input = {}) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display of any kind: a command must not need one.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        // Backups go where the test looks, not into the user's data.
        environment.insert("XDG_DATA_HOME", Folder.filePath("data"));
        process.setProcessEnvironment(environment);
        process.start(
            QDir(QCoreApplication::applicationDirPath()).filePath(TARNWICK_COMMAND_PROGRAM),
            arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000)) << "the command did not end";
        // Lines end as the system ends them in text output: "\r\n" on Windows.
        const auto text = [](const QByteArray& bytes) {
            return QString::fromLocal8Bit(bytes).replace("\r\n", "\n");
        };
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                text(process.readAllStandardOutput()), text(process.readAllStandardError())};
    }

    QTemporaryDir Folder;
    QString Party;
};

TEST_F(CommandLine, GetAndSetReadAndWriteFieldsByPath) {
    const Outcome got = Run({"get", Party, "gold", "characters.0.name", "characters.*.class"});
    EXPECT_EQ(got.Status, 0) << qPrintable(got.Err);
    EXPECT_EQ(got.Out.split('\n').mid(0, 3), QStringList({"200", "Iolo", "Mage"}));

    const QByteArray before = Bytes(Party);
    const Outcome set = Run({"set", Party, "gold=max", "characters.*.strength=50"});
    EXPECT_EQ(set.Status, 0) << qPrintable(set.Err);
    EXPECT_TRUE(set.Out.startsWith("characters.0.strength: 0 -> 50\n"));
    EXPECT_TRUE(set.Out.contains("gold: 200 -> 9999\n"));
    QByteArray expected = before;
    expected[0x144] = char(0x0F), expected[0x145] = char(0x27); // 9999
    for (int k = 0; k < 8; ++k)
        expected[0x08 + 0x27 * k + 0x06] = 50;
    EXPECT_EQ(Bytes(Party).toHex(), expected.toHex());
#ifndef Q_OS_WIN // where the data folder follows XDG_DATA_HOME
    // The file as it was is kept first, as the window's Save keeps it.
    EXPECT_FALSE(QDir(Folder.filePath("data/Morvand/Tarnwick/backups/Ultima IV"))
                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                     .isEmpty());
#endif
}

// A value the game itself will not take is written all the same, with a warning on standard
// error; one the file held already is not warned of again.
TEST_F(CommandLine, AValuePastTheGamesLimitIsWrittenWithAWarning) {
    const Outcome set = Run({"set", Party, "characters.0.strength=80"});
    EXPECT_EQ(set.Status, 0) << qPrintable(set.Err);
    EXPECT_EQ(set.Err.toStdString(), "tarnwick: warning: characters.0.strength: 80 is above 50 (Ultima IV sets "
                       "it down to 50 when it next raises it)\n"
                       "tarnwick: warning: characters.0.strength: 80 is above 70 (Ultima V will "
                       "refuse to transfer this party)\n");
    EXPECT_EQ(Bytes(Party)[0x0E], 80);
    const Outcome again = Run({"set", Party, "gold=300"});
    EXPECT_EQ(again.Err.toStdString(), "");
}

TEST_F(CommandLine, EveryProblemIsNamedAndNothingIsWritten) {
    const QByteArray before = Bytes(Party);
    const Outcome set =
        Run({"set", Party, "gold=10000", "luck=1", "characters.0.class=Wizard", "stones.red=true"});
    EXPECT_EQ(set.Status, 1);
    EXPECT_TRUE(set.Err.contains("gold: 10000 is out of range 0..9999"));
    EXPECT_TRUE(set.Err.contains("luck: no such field"));
    EXPECT_TRUE(set.Err.contains("characters.0.class: \"Wizard\" is not one of Mage, Bard"));
    EXPECT_EQ(set.Out, QString());
    EXPECT_EQ(Bytes(Party), before);

    const QString json = Put("wrong.json", R"({"format": "tarnwick-saved-game", "formatVersion": 1,
        "game": "Ultima IV", "fields": {"gold": 9999, "food": -1}})");
    const Outcome imported = Run({"import", json, Party});
    EXPECT_EQ(imported.Status, 1);
    EXPECT_TRUE(imported.Err.contains("food: -1 is out of range 0..9999"));
    EXPECT_EQ(Bytes(Party), before);

    const Outcome dry = Run({"set", Party, "gold=1", "--dry-run"});
    EXPECT_EQ(dry.Status, 0);
    EXPECT_EQ(dry.Out, "gold: 200 -> 1\n");
    EXPECT_EQ(Bytes(Party), before);

    QFile(Party).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const Outcome readOnly = Run({"set", Party, "gold=1"});
    EXPECT_EQ(readOnly.Status, 1);
    EXPECT_TRUE(readOnly.Err.contains("was not written")) << qPrintable(readOnly.Err);
    QFile(Party).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Bytes(Party), before);

    const Outcome noGame = Run({"get", Put("short", "abc"), "gold"});
    EXPECT_EQ(noGame.Status, 1);
    EXPECT_TRUE(noGame.Err.contains("has 3 bytes, which is no saved game's size"));
}

TEST_F(CommandLine, AnExportImportedElsewhereCopiesTheSavedGame) {
    const Outcome exported = Run({"export", Party});
    ASSERT_EQ(exported.Status, 0) << qPrintable(exported.Err);
    const QString other = Put("OTHER.SAV", QByteArray(502, '\x01'));
    const Outcome imported = Run({"import", "-", other}, exported.Out.toUtf8());
    EXPECT_EQ(imported.Status, 0) << qPrintable(imported.Err);
    EXPECT_EQ(Bytes(other), Bytes(Party));

    EXPECT_EQ(Run({"diff", Party, other}).Status, 0);
    Run({"set", other, "characters.0.name=Dupre"});
    const Outcome differ = Run({"diff", Party, other});
    EXPECT_EQ(differ.Status, 1);
    EXPECT_EQ(differ.Out, "characters.0.name: \"Iolo\" -> \"Dupre\"\n");
    EXPECT_EQ(Run({"diff", Party, Put("SAVED.GAM", QByteArray(4192, '\0'))}).Status, 2);
}

} // namespace

// The program is found beside the test's own folder, which takes an application object.
int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
