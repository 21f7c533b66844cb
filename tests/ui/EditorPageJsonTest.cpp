#include "games/u4/CUltimaIV.h"
#include "tests/support/PageDriver.h"
#include "tests/support/SavedGameDocument.h"
#include "tests/support/TestBytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Id = UltimaIVControl;

// The page's JSON: exported with what is typed, imported into the page (shown, not yet
// written), all or nothing.
TEST(EditorPageJson, ExportsWhatIsShownAndImportsIntoThePageUntilSave) {
    QByteArray party(502, '\0');
    party.replace(0x1C, 4, "Iolo");
    PageDriver<CUltimaIV> driver{"PARTY.SAV", party};
    const QString path = driver.OpenWith();
    driver.Type(Id::Gold, "77");

    const QString json = driver.PathOf("party.json");
    driver.Dialogs.SaveAnswers.enqueue(json);
    driver.page().OnExportJson();
    EXPECT_EQ(driver.Status(), json + " exported");
    // Offered beside the saved game, under its name; the import starts in that folder with no
    // name in its box, so that Enter imports nothing by mistake.
    EXPECT_EQ(driver.Dialogs.SaveCalls.last().Title, "Export as JSON");
    EXPECT_EQ(driver.Dialogs.SaveCalls.last().SuggestedPath, driver.PathOf("PARTY.json"));
    QJsonObject document = QJsonDocument::fromJson(driver.ReadFile(json)).object();
    QJsonObject fields = document["fields"].toObject();
    EXPECT_EQ(fields["gold"], 77);

    fields["gold"] = 9999;
    QJsonArray characters = fields["characters"].toArray();
    characters[0] = QJsonObject{{"name", "Dupre"}};
    fields["characters"] = characters;
    document["fields"] = fields;
    driver.WriteFile("party.json", QJsonDocument(document).toJson());
    driver.Dialogs.OpenAnswers.enqueue(json);
    driver.page().OnImportJson();
    EXPECT_EQ(driver.Dialogs.OpenCalls.last().InitialPath,
              QDir::toNativeSeparators(QFileInfo(path).path()));
    EXPECT_EQ(driver.Status(), "2 values imported from party.json: Save writes them");
    EXPECT_EQ(driver.Text(Id::Gold), "9999");
    EXPECT_EQ(driver.Text(Id::Name), "Dupre");
    EXPECT_EQ(driver.ReadFile(path), party) << "the file waits for Save";
    const QByteArray saved = driver.SaveAndRead(path);
    EXPECT_EQ(TestBytes::LE16At(saved, 0x144), 9999);
    EXPECT_EQ(saved.mid(0x1C, 6), QByteArray("Dupre\0", 6));

    driver.WriteFile("wrong.json", R"({"format": "tarnwick-saved-game", "formatVersion": 1,
        "game": "Ultima IV", "fields": {"torches": 5, "gold": 10000, "luck": 1}})");
    driver.Dialogs.OpenAnswers.enqueue(driver.PathOf("wrong.json"));
    driver.page().OnImportJson();
    EXPECT_EQ(driver.Status(), "wrong.json was not imported (2 problems)");
    ASSERT_EQ(driver.Dialogs.Messages.size(), 1);
    EXPECT_TRUE(driver.Dialogs.Messages[0].Text.contains("gold: 10000 is out of range 0..9999\n"
                                                         "luck: no such field"));
    EXPECT_EQ(driver.Text(Id::Gold), "9999");
    EXPECT_EQ(driver.Text(Id::Torches), "0") << "nothing of a refused import is kept";
}

// The export asks before replacing a file, as file dialogs do, and then replaces only an
// earlier export the player may write: never the saved game open, another saved game, a
// read-only file. A refusal says why on the status line and writes nothing.
TEST(EditorPageJson, ExportAsksBeforeReplacingAndKeepsSavedGames) {
    QByteArray party(502, '\0');
    party.replace(0x1C, 4, "Iolo");
    PageDriver<CUltimaIV> driver{"PARTY.SAV", party};
    const QString path = driver.OpenWith();
    const QString readOnly = driver.WriteFile("kept.json", "{}");
    QFile(readOnly).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    struct Case {
        QString Path;
        QString Refusal; // empty: exported
    };
    const std::vector<Case> cases = {
        {path, "is the saved game being exported"},
        {driver.WriteFile("OTHER.SAV", QByteArray(502, '\x01')),
         "has 502 bytes, the size of a saved game of Ultima IV"},
        {driver.WriteFile("SAVED.GAM", QByteArray(4192, '\0')), "is not a JSON file"},
        {readOnly, "is read-only"},
        {driver.WriteFile("earlier.json", "{}"), {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Path.toStdString());
        const QByteArray before = driver.ReadFile(each.Path);
        const QFileDevice::Permissions permissions = QFile::permissions(each.Path);
        driver.Dialogs.SaveAnswers.enqueue(each.Path);
        driver.page().OnExportJson();
        ASSERT_FALSE(driver.Dialogs.SaveCalls.isEmpty());
        EXPECT_EQ(driver.Dialogs.SaveCalls.last().WhenExisting, Overwrite::AfterAsking);
        if (each.Refusal.isEmpty()) {
            EXPECT_EQ(driver.Status(), each.Path + " exported");
            EXPECT_EQ(QJsonDocument::fromJson(driver.ReadFile(each.Path))["game"], "Ultima IV");
        } else {
            EXPECT_EQ(driver.Status(), each.Path + " was not written (" + each.Refusal + ")");
            EXPECT_EQ(driver.ReadFile(each.Path), before);
        }
        EXPECT_EQ(QFile::permissions(each.Path), permissions);
    }
}

// A refused import says what is wrong in a line a player reads at a glance, however large the
// document: a name of megabytes (once quoted whole, which took the message box minutes to lay
// out) is named by its start and size, and a key given twice by its path. Should the import
// ever take that long again, a watchdog fails the run instead of letting it hang.
TEST(EditorPageJson, ARefusedImportIsNamedInAShortLine) {
    QSemaphore finished;
    std::thread watchdog([&finished] {
        if (!finished.tryAcquire(1, 60000)) {
            std::fprintf(stderr, "EditorPageJson.ARefusedImportIsNamedInAShortLine: the import "
                                 "did not answer within a minute\n");
            std::_Exit(1);
        }
    });
    QByteArray party(502, '\0');
    party.replace(0x1C, 4, "Iolo");
    PageDriver<CUltimaIV> driver{"PARTY.SAV", party};
    driver.OpenWith();
    const auto document = UltimaIVDocument;
    const struct {
        QByteArray Json;
        QString Problem;
    } cases[] = {
        {document(R"({"characters": [{"name": ")" + QByteArray(3 * 1024 * 1024, 'A') + R"("}]})"),
         "characters.0.name: \"" + QString(40, 'A') +
             "\"... (a text of 3,145,728 characters) is longer than the 16 letters the file "
             "keeps"},
        {document(R"({"gold": 1, "characters": [{"name": "Dupre"}], "gold": 2})"),
         "gold: given more than once in its object; which one is meant cannot be told"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(qPrintable(each.Problem.left(60)));
        driver.Dialogs.Messages.clear();
        driver.Dialogs.OpenAnswers.enqueue(driver.WriteFile("party.json", each.Json));
        QElapsedTimer clock;
        clock.start();
        driver.page().OnImportJson();
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_TRUE(driver.Status().startsWith("party.json was not imported ("));
        ASSERT_EQ(driver.Dialogs.Messages.size(), 1);
        EXPECT_EQ(driver.Dialogs.Messages[0].Text,
                  "party.json was not imported; nothing changed:\n\n" + each.Problem);
        EXPECT_EQ(driver.Text(Id::Name), "Iolo");
    }
    finished.release();
    watchdog.join();
}
