#include "games/u4/CUltimaIV.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
