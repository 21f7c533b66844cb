// The character list, flag check boxes and "Go to" that the party pages share, on a small
// page made here: two characters (a 4-byte name, a flags byte, a number) and a position.
#include "formats/FieldWalk.h"
#include "formats/SavedGameFile.h"
#include "pages/CharacterSelector.h"
#include "pages/FlagBox.h"
#include "pages/GoToPlaces.h"
#include "platform/TemplateBuilders.h"
#include "tests/support/PageDriver.h"

#include <array>

namespace {

// Runs a small party page through PageDriver, which types, picks, clicks and saves as a player
// would, and compares both the controls and the saved bytes. PartyRecord turns 14 bytes into two
// members and a position and back. PartyPage binds its rows to the member at Selector.Current, so
// one set of controls serves both. Edits first sit in the controls and reach the record by a
// commit, which a value out of range stops; switching characters, clicking a box and the Train
// button all depend on that commit.
enum : int {
    NameList = 1000,
    Level = 1001,
    Brave = 1002,
    Wise = 1003,
    X = 1004,
    Y = 1005,
    Train = 1006,
    Mood = 1007
};

class PartyRecord final : public SavedGameFile {
public:
    struct Member {
        std::array<char, 4> Name{};
        quint8 Flags = 0;
        quint8 Level = 0;
    };
    std::array<Member, 2> Members{};
    quint8 X = 0, Y = 0;

    // Each member takes 6 bytes, so the second one's flags are at 6 + 4 = 10 and its level at 6 +
    // 5 = 11. The position follows at 12 and 13, which the tests' byte indexes rely on.
    struct Layout {
        static constexpr qsizetype Size = 14;
        // The same walk reads, writes and lists the fields. Record is a template parameter because
        // Encode passes a const record and Decode one it can change.
        template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
            for (int k = 0; k < 2; ++k) {
                // Puts the member's index into the field's path. The rows reach the same path
                // through Within("members", ...), so the two words must agree.
                const FieldScope m{"members", k};
                io.At(6 * k).Name(m("name"), r.Members[k].Name);
                io.At(6 * k + 4).Byte(m("flags"), r.Members[k].Flags).Bits(FlagNames);
                io.At(6 * k + 5).Byte(m("level"), r.Members[k].Level).Range(0, 99);
            }
            io.At(12).Byte("x", r.X).Range(0, 63);
            io.At(13).Byte("y", r.Y).Range(0, 63);
        }
        // Position is bit number: brave is 3 and wise 6, the same numbers the rows give to Bit.
        static const QStringList& FlagNames() {
            static const QStringList names{"bit0", "bit1", "bit2", "brave",
                                           "bit4", "bit5", "wise", "bit7"};
            return names;
        }
    };

    // Assigning a new record returns each field to its initial value, so a field added later needs
    // no line here.
    void Clear() override { *this = PartyRecord(); }
    QList<qint64> FileSizes() const override { return {Layout::Size}; }
    RecordFields Fields() override { return FieldWalk::List<Layout>(*this); }

protected:
    void Decode(const QByteArray& bytes) override { FieldWalk::Read<Layout>(bytes, *this); }
    QByteArray Encode() const override { return FieldWalk::Write<Layout>(*this); }
};

struct Position {
    quint32 X = 0, Y = 0;
};

class PartyPage final : public CEditorPage {
public:
    // The base class is built before this class's members, so the profile comes from a static
    // function and not from a member.
    explicit PartyPage(QWidget* parent = nullptr) : CEditorPage(Profile(), parent) {
        // The span looks straight into Saved, so names are reached in the record itself and not in
        // a copy. The selector is filled in before it is put to use.
        Selector = {NameList, int(Saved.Members.size()),
                    [this](int k) { return std::span<char>(Saved.Members[size_t(k)].Name); }};
        UseCharacterSelector(Selector);
        OnClicked(Train, [this] {
            // Committing first stores the typed level, so 20 becomes 30. Without it, 10 would be
            // added to the stored 6 and the refresh would wipe out the typed 20. A refused commit
            // leaves the level as it was.
            if (CommitControls()) {
                Saved.Members[Selector.Current].Level += 10;
                RefreshControls();
            }
        });
        OnPicked(Mood, [this] {
            StatusText = "Feeling " + qobject_cast<QComboBox*>(Control(Mood))->currentText();
            // Carries StatusText out to the status control; false means from members to controls.
            UpdateData(false);
        });
        // Both functions use the rows' X and Y members, not Saved, so a jump reaches the record
        // only with a commit. The name "Home" must also stand in the drop-down list declared
        // below.
        Places = {{{"Home", {7, 9}}},
                  [this] {
                      return Position{Row(X).Unsigned, Row(Y).Unsigned};
                  },
                  [this](const Position& p) {
                      Row(X).Unsigned = p.X;
                      Row(Y).Unsigned = p.Y;
                  }};
        UseGoToPlaces(Places);
    }

protected:
    SavedGameFile& Record() override { return Saved; }
    std::unique_ptr<SavedGameFile> NewRecord() const override {
        return std::make_unique<PartyRecord>();
    }
    std::vector<PageRow> DeclareRows() override {
        using namespace TemplateBuilders;
        // The index is a function, asked when the field is used, so the row follows the selector
        // without being rebuilt.
        const FieldPath level =
            Party("level").Within("members", [this] { return Selector.Current; });
        const FieldPath flags =
            Party("flags").Within("members", [this] { return Selector.Current; });
        return {
            CharacterList(DropList(NameList, 40, 10, 48, {""}))
                .Labelled(Label("Name", 10, 10, 30, NameList)),
            Bound(Edit(Level, 40, 30, 22), level).Labelled(Label("Level", 10, 30, 30, Level)),
            Bound(CheckBox(Brave, "Brave", 10, 50, 40), flags).Bit(3),
            Bound(CheckBox(Wise, "Wise", 60, 50, 40), flags).Bit(6),
            Bound(Edit(X, 40, 70, 20), Party("x")).Labelled(Label("Location", 10, 70, 30, X)),
            Bound(Edit(Y, 70, 70, 20), Party("y")).Named("Location, y"),
            PageRow({.Id = Train,
                     .Kind = ControlKind::PushButton,
                     .Text = "Train",
                     .X = 10,
                     .Y = 110,
                     .W = 30,
                     .H = 14}),
            PageRow(DropList(Mood, 50, 110, 48, {"calm", "bold"})).Named("Mood"),
            GoToList(DropList(PageControl::GoTo, 40, 90, 72,
                              {"Not Specified", "", "---- PLACES ----", "Home"}))
                .Named("Go to"),
        };
    }
    // Leaves out the check boxes, the character list, Train and Mood, which act through their own
    // handlers and exchange no value here.
    QList<int> ExchangeOrder() const override {
        return {Level, X, Y, PageControl::GoTo, PageControl::Status};
    }

private:
    static const GameProfile& Profile() {
        static const GameProfile profile = MakeGameProfile("Party", {});
        return profile;
    }

    PartyRecord Saved;
    CharacterSelector Selector;
    GoToPlaces<Position> Places;
};

// Makes a 14-byte file: levels 5 and 6, flags 0x11 and 0, position 20, 30. Each name must supply 4
// bytes, zeros included, as exactly 4 are copied.
QByteArray Party(const char* first, const char* second) {
    QByteArray bytes;
    bytes.append(first, 4).append('\x11').append(char(5));
    bytes.append(second, 4).append('\x00').append(char(6));
    return bytes.append(char(20)).append(char(30));
}

class PartyPageMechanisms : public ::testing::Test {
protected:
    // The file OpenWith opens. Each test gets a fixture of its own, so edits do not carry over.
    PageDriver<PartyPage> Driver{"PARTY", Party("Ann\0", "Bob\0")};
};

} // namespace

TEST_F(PartyPageMechanisms, EqualNamesAreEditedEachUnderItsOwnPosition) {
    // With two equal names, text cannot tell the characters apart; only the position in the list
    // can, hence PickAt.
    const QString path = Driver.OpenFile("PARTY", Party("Ann\0", "Ann\0"));
    auto* names = Driver.Get<QComboBox>(NameList);
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentIndex(), 0);
    EXPECT_EQ(Driver.Text(Level), "5");

    Driver.Type(Level, "42");
    Driver.PickAt(NameList, 1); // the first one's edit is stored before the switch
    EXPECT_EQ(Driver.Text(Level), "6");
    Driver.Type(Level, "43");
    Driver.PickAt(NameList, 0);
    EXPECT_EQ(Driver.Text(Level), "42");

    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(saved[5], 42);
    EXPECT_EQ(saved[11], 43);
}

TEST_F(PartyPageMechanisms, AfterALoadTheListShowsTheCharacterBeingEdited) {
    Driver.OpenWith();
    Driver.PickAt(NameList, 1);
    // The second position stays chosen across the load, so the page shows Dee with level 6 rather
    // than going back to the first.
    Driver.OpenFile("PARTY", Party("Cy\0\0", "Dee\0"));
    EXPECT_EQ(Driver.Text(NameList), "Dee");
    EXPECT_EQ(Driver.Text(Level), "6");
}

TEST_F(PartyPageMechanisms, ARejectedFieldKeepsTheCharacterShown) {
    Driver.OpenWith();
    // 150 is above the level's limit of 99, so the switch is refused: the list returns to Ann and
    // the typed text stays to be corrected.
    Driver.Type(Level, "150");
    Driver.PickAt(NameList, 1);
    EXPECT_EQ(Driver.Text(NameList), "Ann");
    EXPECT_EQ(Driver.Text(Level), "150");
}

TEST_F(PartyPageMechanisms, ABoxSetsAndClearsOnlyItsBitOfTheCharacterShown) {
    const QString path = Driver.OpenWith();
    EXPECT_FALSE(Driver.Checked(Brave)); // 0x11: bits 0 and 4
    Driver.Click(Brave);
    // Bit 3 adds 0x08 to 0x11. Bits 0 and 4, which have no box, must survive.
    EXPECT_EQ(Driver.SaveAndRead(path)[4], 0x19);
    Driver.PickAt(NameList, 1);
    EXPECT_FALSE(Driver.Checked(Brave));
    Driver.Click(Wise);
    Driver.PickAt(NameList, 0);
    EXPECT_TRUE(Driver.Checked(Brave));
    EXPECT_FALSE(Driver.Checked(Wise));
    Driver.Click(Brave);
    const QByteArray saved = Driver.SaveAndRead(path);
    EXPECT_EQ(saved[4], 0x11);
    // Wise is bit 6, 0x40, and went to the second character alone; the first is back at 0x11.
    EXPECT_EQ(saved[10], 0x40);
}

TEST_F(PartyPageMechanisms, AClickThatCannotBeCommittedIsUndone) {
    const QString path = Driver.OpenWith();
    Driver.Type(Level, "150");
    // Cleared so that the count below covers only what the click brings up.
    Driver.Dialogs.Messages.clear();
    Driver.Click(Brave);
    EXPECT_EQ(Driver.Dialogs.Messages.size(), 1);
    EXPECT_FALSE(Driver.Checked(Brave));
    // A valid level lets the save go through, which shows that the undone click left no bit in the
    // record.
    Driver.Type(Level, "7");
    EXPECT_EQ(Driver.SaveAndRead(path)[4], 0x11);
}

TEST_F(PartyPageMechanisms, GoToAPlaceAndBackToWhereTheFileWas) {
    const QString path = Driver.OpenWith();
    Driver.Pick(PageControl::GoTo, "Home");
    EXPECT_EQ(Driver.Text(X), "7");
    EXPECT_EQ(Driver.Text(Y), "9");
    for (const char* noPlace : {"Not Specified", "", "---- PLACES ----"}) {
        // Jumps away again before each entry, so that every return to 20, 30 starts from 7, 9.
        Driver.Pick(PageControl::GoTo, "Home");
        Driver.Pick(PageControl::GoTo, noPlace);
        EXPECT_EQ(Driver.Text(X), "20") << noPlace;
        EXPECT_EQ(Driver.Text(Y), "30") << noPlace;
    }
    // Compares the whole file, so a jump and return must leave no other byte changed either.
    EXPECT_EQ(Driver.SaveAndRead(path), Party("Ann\0", "Bob\0"));
}

TEST_F(PartyPageMechanisms, APagesOwnButtonsAndListsRunTheirHandlers) {
    const QString path = Driver.OpenWith();
    Driver.PickAt(NameList, 1);
    Driver.Type(Level, "20");
    Driver.Click(Train); // the typed level is committed before the handler adds to it
    EXPECT_EQ(Driver.Text(Level), "30");
    EXPECT_EQ(Driver.SaveAndRead(path)[11], 30);
    Driver.Pick(Mood, "bold");
    EXPECT_EQ(Driver.Status(), "Feeling bold");
}
