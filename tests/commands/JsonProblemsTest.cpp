// What the commands say of a value or key they refuse: however long it is, one short line that
// names it by its start and size; and a JSON document that gives a key twice is refused.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../support/CommandRun.h"
#include "../support/PrintText.h"
#include "../support/SavedGameDocument.h"

#include <gtest/gtest.h>

namespace {

class JsonProblems : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        QByteArray party(502, '\0');
        party.replace(0x1C, 4, "Iolo");
        Party = Put("PARTY.SAV", party);
    }

    QString Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QDir::toNativeSeparators(file.fileName());
    }
    QByteArray PartyBytes() const {
        QFile file(Party);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Outcome Run(const QStringList& arguments) const {
        return RunCommand(Folder.filePath("data"), arguments, {},
                          [](QProcess& process) { process.closeWriteChannel(); });
    }

    QTemporaryDir Folder;
    QString Party;
};

const auto Document = UltimaIVDocument;

// A name of megabytes through import, and a value and a path as long as a command line takes
// through set: each problem one line, the value or path named by its first 40 characters.
TEST_F(JsonProblems, ALongValueOrPathIsNamedByItsStartAndSize) {
    const QString json = Put("big.json", Document(R"({"characters": [{"name": ")" +
                                                  QByteArray(3 * 1024 * 1024, 'A') + R"("}]})"));
    // Under 32,767 characters, the most a Windows command line holds.
    const QString typed(20000, 'B');
    const QString start = '"' + QString(40, 'A') + '"';
    const QString typedStart = '"' + QString(40, 'B') + '"';
    const struct {
        QStringList Arguments;
        QString Err;
    } cases[] = {
        {{"import", json, Party},
         json + ": characters.0.name: " + start +
             "... (a text of 3,145,728 characters) is longer than the 16 letters the file keeps"},
        {{"set", Party, "characters.0.name=" + typed},
         Party + ": characters.0.name: " + typedStart +
             "... (a text of 20,000 characters) is longer than the 16 letters the file keeps"},
        {{"set", Party, "gold=" + typed},
         Party + ": gold: " + typedStart + "... (a text of 20,000 characters) is not a number"},
        {{"set", Party, typed + "=1"},
         Party + ": " + typedStart + "... (20,000 characters): no such field"},
        {{"set", Party, typed},
         Party + ": " + typedStart +
             "... (20,000 characters): expects "
             "PATH=VALUE"},
        {{"get", Party, typed},
         Party + ": " + typedStart +
             "... (20,000 characters): no such "
             "field"},
    };
    const QByteArray before = PartyBytes();
    for (const auto& each : cases) {
        SCOPED_TRACE(qPrintable(each.Err.left(120)));
        const Outcome outcome = Run(each.Arguments);
        EXPECT_EQ(outcome.Status, 1);
        EXPECT_EQ(outcome.Err, "tarnwick: " + each.Err + '\n');
        EXPECT_EQ(PartyBytes(), before);
    }
}

// A document that says two things of one value is refused, the key named; nothing is written.
TEST_F(JsonProblems, ImportRefusesAKeyGivenTwice) {
    const QString json = Put("twice.json", Document(R"({"gold": 1, "characters": [{"name": "A",
        "name": "B"}], "gold": 2})"));
    const QByteArray before = PartyBytes();
    const Outcome outcome = Run({"import", json, Party});
    EXPECT_EQ(outcome.Status, 1);
    const QString twice = ": given more than once in its object; which one is meant cannot be told";
    EXPECT_EQ(outcome.Err, "tarnwick: " + json + ": characters.0.name" + twice +
                               "\ntarnwick: " + json + ": gold" + twice + '\n');
    EXPECT_EQ(PartyBytes(), before);
}

} // namespace
