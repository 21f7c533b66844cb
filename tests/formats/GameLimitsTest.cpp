#include "formats/FieldValue.h"
#include "formats/GameLimit.h"
#include "formats/SavedGameFile.h"
#include "games/GameRecords.h"
#include "games/u2/UltimaIILimits.h"
#include "games/u3/UltimaIIILimits.h"
#include "games/u4/UltimaIVLimits.h"
#include "games/u5/UltimaVLimits.h"
#include "tests/formats/RecordTestSupport.h"
#include "tests/support/PrintText.h"

#include <QDir>
#include <QJsonValue>

#include <map>
#include <memory>

namespace {

// A game's record with its limits, values set by path as a command line sets them.
struct LimitedRecord {
    std::unique_ptr<SavedGameFile> Record;
    const GameLimits& Limits;
    RecordFields Fields;
    FieldLeaves Leaves;

    LimitedRecord(const QString& game, const GameLimits& limits, const QByteArray& bytes = {})
        : Record(GameRecords::Named(game)->MakeRecord()), Limits(limits) {
        if (!bytes.isEmpty()) {
            EXPECT_TRUE(Record->ReadBytes(bytes));
        }
        Fields = Record->Fields();
        Leaves = LeavesOf(Fields);
    }

    void Set(const QString& path, const QJsonValue& value) {
        for (const FieldLeaf& leaf : Leaves)
            if (leaf.Path == path) {
                EXPECT_EQ(FieldValue::Store(leaf, value), QString()) << qPrintable(path);
                return;
            }
        ADD_FAILURE() << "no leaf " << qPrintable(path);
    }

    QStringList Warnings() const {
        QStringList lines;
        for (const LimitWarning& warning : CheckLimits(Limits, Leaves))
            lines << warning.Text();
        return lines;
    }
};

const GameLimits& LimitsOf(const QString& game) {
    static const GameLimits none;
    static const std::map<QString, const GameLimits*> limits = {
        {"u2", &UltimaIILimits()},
        {"u3", &UltimaIIILimits()},
        {"u4", &UltimaIVLimits()},
        {"u5", &UltimaVLimits()},
    };
    const auto found = limits.find(game);
    return found == limits.end() ? none : *found->second;
}

} // namespace

// Each limit says what it concerns, by path; a value the game takes says nothing, and a record
// as a page starts it, with its empty slots, warns of nothing.
TEST(GameLimits, WarnOfEachValueTheGameWillNotTake) {
    const struct {
        const char* Game;
        std::vector<std::pair<const char*, QJsonValue>> Values;
        QStringList Expected;
    } cases[] = {
        {"u4", {}, {}},
        {"u4",
         {{"characters.0.strength", 80}, {"characters.1.strength", 50}},
         {"characters.0.strength: 80 is above 50 (Ultima IV sets it down to 50 when it next "
          "raises it)",
          "characters.0.strength: 80 is above 70 (Ultima V will refuse to transfer this party)"}},
        {"u4",
         {{"characters.1.dexterity", 51}},
         {"characters.1.dexterity: 51 is above 50 (Ultima IV sets it down to 50 when it next "
          "raises it)"}},
        {"u4",
         {{"characters.0.name", "Io\u0001lo"}},
         {"characters.0.name: holds a control character (Ultima V will refuse to transfer this "
          "party)"}},
        // A mage's magic points reach twice the intelligence; a fighter's none.
        {"u4",
         {{"characters.2.class", "Mage"},
          {"characters.2.intelligence", 30},
          {"characters.2.magicPoints", 61},
          {"characters.3.class", "Fighter"},
          {"characters.3.magicPoints", 1}},
         {"characters.2.magicPoints: 61 is above 60 (Ultima IV cuts it to the class's maximum on "
          "the next turn)",
          "characters.3.magicPoints: 1 is above 0 (Ultima IV cuts it to the class's maximum on the "
          "next turn)"}},
        {"u4",
         {{"characters.1.maxHitPoints", 950}, {"characters.1.hitPoints", 951}},
         {"characters.1.hitPoints: 951 is above 950 (Ultima IV cuts it to the maximum at the next "
          "healing)",
          "characters.1.maxHitPoints: 950 is above 899 (Ultima IV shows level 9 from 900, a level "
          "the game never gives)"}},
        {"u3", {}, {}},
        // The race's own maxima: an elf's wisdom, a fuzzy's strength.
        {"u3",
         {{"characters.0.race", "Elf"},
          {"characters.0.wisdom", 51},
          {"characters.0.dexterity", 99},
          {"characters.1.race", "Fuzzy"},
          {"characters.1.strength", 26}},
         {"characters.0.wisdom: 51 is above 50 (Ultima III sets it down to the race's maximum at "
          "the next shrine)",
          "characters.1.strength: 26 is above 25 (Ultima III sets it down to the race's maximum "
          "at the next shrine)"}},
        {"u3",
         {{"characters.0.name", "Ninelettr"}, {"characters.1.name", "Tenletters"}},
         {"characters.1.name: \"Tenletters\" has 10 letters (Ultima III shows only its first nine "
          "letters)"}},
        {"u3",
         {{"characters.2.maxHitPoints", 2600}, {"characters.2.hitPoints", 2550}},
         {"characters.2.maxHitPoints: 2600 is above 2550 (Ultima III's Lord British gives at most "
          "2550, and foes hit harder above it)"}},
        {"u5", {}, {}},
        {"u5",
         {{"characters.0.name", "Derp"},
          {"characters.0.class", "Bard"},
          {"characters.0.intelligence", 30},
          {"characters.0.magicPoints", 16},
          {"characters.0.strength", 31},
          {"characters.0.experience", 400},
          {"characters.0.level", 4},
          {"characters.1.experience", 199},
          {"characters.1.level", 3},
          {"characters.2.class", "Fighter"},
          {"characters.2.magicPoints", 99},
          {"characters.3.class", "Mage"},
          {"characters.3.intelligence", 30},
          {"characters.3.magicPoints", 30}},
         {"characters.0.strength: 31 is above 30 (Ultima V sets it down to 30 when it next raises "
          "it)",
          "characters.0.magicPoints: 16 is above 15 (Ultima V sets it to the class's own at the "
          "next inn)",
          "characters.1.level: 3 is above 2 (Ultima V sets it back to the experience's level at a "
          "camping apparition)",
          "characters.2.magicPoints: 99 is above 0 (Ultima V gives this class none: no inn or "
          "camp restores them)"}},
        {"u2", {{"hitPoints", 9999}}, {}},
    };
    for (const auto& c : cases) {
        LimitedRecord record(c.Game, LimitsOf(c.Game));
        for (const auto& [path, value] : c.Values)
            record.Set(path, value);
        SCOPED_TRACE(c.Game);
        EXPECT_EQ(record.Warnings(), c.Expected);
    }
    // Ultima II's 0xFF hit points cannot be typed: only a file holds them.
    QByteArray player(256, '\0');
    player[0x1B] = char(0xFF);
    EXPECT_EQ(LimitedRecord("u2", UltimaIILimits(), player).Warnings(),
              QStringList{"hitPoints: hold a byte of 0xFF (Ultima II will show the hit points as ?"
                          "?)"});
}

// What the games wrote themselves takes no warning, but for an Avatar above Ultima V's own 30 (a
// transfer from Ultima IV brings up to 70); the file edited by a cheat tool takes many.
TEST(GameLimits, TheGamesOwnSavedGamesRaiseNoWarning) {
    const QString root = qEnvironmentVariable("TARNWICK_REAL_SAVES");
    if (root.isEmpty())
        GTEST_SKIP() << "TARNWICK_REAL_SAVES is not set";
    const QString cheated = "sojbaek-Ultima3CharacterEditor_gog_PARTY.ULT";
    const std::map<QString, QStringList> warned = {
        {"Ultima5Redux_britain2_SAVED.GAM",
         {"characters.0.intelligence: 33 is above 30 (Ultima V sets it down to 30 when it next "
          "raises it)"}},
    };
    int read = 0;
    for (const QString game : {"u1", "u2", "u3", "u4", "u5"}) {
        const QDir folder(QDir(root).filePath(game));
        for (const QString& name : folder.entryList(QDir::Files)) {
            SCOPED_TRACE(qPrintable(name));
            const LimitedRecord record(game, LimitsOf(game),
                                       RecordTest::Scratch::Get(folder.filePath(name)));
            const QStringList warnings = record.Warnings();
            if (name == cheated)
                EXPECT_GT(warnings.size(), 8);
            else
                EXPECT_EQ(warnings, warned.count(name) ? warned.at(name) : QStringList());
            ++read;
        }
    }
    EXPECT_GT(read, 0);
}
