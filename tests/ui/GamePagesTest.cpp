#include "games/u1/CUltimaI.h"
#include "games/u2/CUltimaII.h"
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "games/u5/CUltimaV.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

struct PageCase {
    std::function<CEditorPage*()> Make;
    const char* OpenFilter;
    const char* SaveAsFilter;
    const char* SaveAsExtension;
    int FileSize;
    const char* RefusalText;
};

void PrintTo(const PageCase& row, std::ostream* out) {
    *out << row.OpenFilter;
}

class GamePage : public ::testing::TestWithParam<PageCase> {
protected:
    ScriptedDialogs Dialogs;
    QTemporaryDir Folder;
    std::unique_ptr<CEditorPage> Page{GetParam().Make()};

    void SetUp() override { Page->show(); }

    void Click(int id) {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(Page->Control(id)), Qt::LeftButton);
    }
    QString Status() const {
        return qobject_cast<QLabel*>(Page->Control(PageControl::Status))->text();
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(Folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

QByteArray Varied(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + 5) & 0xFF);
    return bytes;
}

} // namespace

TEST_P(GamePage, OpensSavesAndReloadsItsGamesFiles) {
    const PageCase& row = GetParam();
    // Zero is a valid value for every field; the last byte, which no page shows, is not.
    QByteArray original(row.FileSize, '\0');
    original[row.FileSize - 1] = '\x5A';
    const QString path = Write("SAVED", original);

    Dialogs.OpenAnswers.enqueue(path);
    Click(PageControl::Open);
    ASSERT_EQ(Dialogs.OpenCalls.size(), 1);
    EXPECT_EQ(Dialogs.OpenCalls[0].Filter, row.OpenFilter);
    EXPECT_EQ(Status(), path + " successfully loaded!");

    Click(PageControl::Save);
    EXPECT_EQ(Status(), path + " successfully saved...");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), original);

    Write("SAVED", Varied(row.FileSize - 1));
    Click(PageControl::Reload);
    EXPECT_EQ(Status(), QString(row.RefusalText).arg(row.FileSize - 1));
}

// Whatever another tool, a cheat or damage left in a file of the right size, opening and
// saving it changes nothing.
TEST_P(GamePage, AFileOfRandomBytesSavesBackUnchanged) {
    const PageCase& row = GetParam();
    for (const quint32 seed : {1u, 2u, 3u}) {
        QRandomGenerator random(seed);
        QByteArray original(row.FileSize, '\0');
        for (char& byte : original)
            byte = char(random.bounded(256));
        const QString path = Write("SAVED", original);
        Dialogs.OpenAnswers.enqueue(path);
        Click(PageControl::Open);
        Click(PageControl::Save);
        EXPECT_EQ(Status(), path + " successfully saved...") << "seed " << seed;
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), original) << "seed " << seed;
    }
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// A named pipe would block a read for ever.
TEST_P(GamePage, ANamedPipeIsRefusedAtOnce) {
    const QString pipe = Folder.filePath("SAVED");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    Dialogs.OpenAnswers.enqueue(pipe);
    Click(PageControl::Open);
    EXPECT_TRUE(Status().endsWith("SAVED cannot be read (is a named pipe)"))
        << Status().toStdString();
}

TEST_P(GamePage, SaveAsOffersItsOwnExtension) {
    const PageCase& row = GetParam();
    Click(PageControl::Save);
    ASSERT_EQ(Dialogs.SaveCalls.size(), 1);
    EXPECT_EQ(Dialogs.SaveCalls[0].Filter, row.SaveAsFilter);
    EXPECT_EQ(Dialogs.SaveCalls[0].DefaultSuffix, row.SaveAsExtension);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTab, GamePage,
    ::testing::Values(
        PageCase{[] { return new CUltimaI; }, "Ultima I Saved Game | player*.u1||",
                 "Ultima I Saved Game | player*.u1||", "u1", 820,
                 "File not loaded: SAVED has %1 bytes, an Ultima I saved game has 820"},
        PageCase{[] { return new CUltimaII; }, "Ultima II Saved Game | player*||",
                 "Ultima II Saved Game | player*||", "", 256,
                 "File not loaded: SAVED has %1 bytes, an Ultima II player file has 256 or 384"},
        PageCase{[] { return new CUltimaIII; }, "Ultima III Saved Game | party*.*||",
                 "Ultima III Saved Game | party*.*||", "ult", 274,
                 "File not loaded: SAVED has %1 bytes, an Ultima III party file has 274"},
        PageCase{[] { return new CUltimaIV; }, "Ultima IV Saved Game | party*.*||",
                 "Ultima IV Saved Game | party*.*||", "sav", 502,
                 "File not opened: SAVED has %1 bytes, an Ultima IV party file has 502"},
        PageCase{[] { return new CUltimaV; }, "Ultima V Saved Game | saved*.*||",
                 "Ultima V Saved Game | saved*.*||", "gam", 4192,
                 "File not loaded: SAVED has %1 bytes, an Ultima V saved game has 4192"}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
        return "Ultima" + std::to_string(info.index + 1);
    });
