// The character list, flag check boxes and "Go to" that the party pages share, on a small
// page made here: two characters (a 4-byte name, a flags byte, a number) and a position.
#include "formats/SavedGameFile.h"
#include "pages/CharacterSelector.h"
#include "pages/FlagBox.h"
#include "pages/GoToPlaces.h"
#include "platform/TemplateBuilders.h"
#include "tests/support/PageDriver.h"

#include <array>

namespace {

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

    void Clear() override { *this = {}; }
    QList<qint64> FileSizes() const override { return {14}; }

protected:
    void Decode(const QByteArray& bytes) override {
        for (int i = 0; i < 2; ++i) {
            std::copy_n(bytes.constData() + 6 * i, 4, Members[i].Name.begin());
            Members[i].Flags = quint8(bytes[6 * i + 4]);
            Members[i].Level = quint8(bytes[6 * i + 5]);
        }
        X = quint8(bytes[12]);
        Y = quint8(bytes[13]);
    }
    QByteArray Encode() const override {
        QByteArray bytes;
        for (const Member& m : Members)
            bytes.append(m.Name.data(), 4).append(char(m.Flags)).append(char(m.Level));
        return bytes.append(char(X)).append(char(Y));
    }
};

struct Position {
    quint32 X = 0, Y = 0;
};

class PartyPage final : public CEditorPage {
public:
    explicit PartyPage(QWidget* parent = nullptr) : CEditorPage(Profile(), parent) {
        Selector = {NameList, int(Saved.Members.size()),
                    [this](int k) { return std::span<char>(Saved.Members[size_t(k)].Name); }};
        UseCharacterSelector(Selector);
        const auto flags = [this]() -> quint8& { return Saved.Members[Selector.Current].Flags; };
        AddFlagBox(FlagBit(Brave, flags, 3));
        AddFlagBox(FlagBit(Wise, flags, 6));
        OnClicked(Train, [this] {
            if (CommitControls()) {
                Saved.Members[Selector.Current].Level += 10;
                RefreshControls();
            }
        });
        OnPicked(Mood, [this] {
            StatusText = "Feeling " + qobject_cast<QComboBox*>(Control(Mood))->currentText();
            UpdateData(false);
        });
        Places = {{{"Home", {7, 9}}},
                  [this] {
                      return Position{XMember, YMember};
                  },
                  [this](const Position& p) {
                      XMember = p.X;
                      YMember = p.Y;
                  }};
        UseGoToPlaces(Places);
    }

protected:
    SavedGameFile& Record() override { return Saved; }
    std::vector<ControlSpec> PageControls() const override {
        using namespace TemplateBuilders;
        return {
            Label("Name", 10, 10, 30, NameList),
            DropList(NameList, 40, 10, 48, {""}),
            Label("Level", 10, 30, 30, Level),
            Edit(Level, 40, 30, 22),
            {.Id = Brave,
             .Kind = ControlKind::CheckBox,
             .Text = "Brave",
             .X = 10,
             .Y = 50,
             .W = 40,
             .H = 10},
            {.Id = Wise,
             .Kind = ControlKind::CheckBox,
             .Text = "Wise",
             .X = 60,
             .Y = 50,
             .W = 40,
             .H = 10},
            Label("Location", 10, 70, 30, X),
            Edit(X, 40, 70, 20),
            Edit(Y, 70, 70, 20),
            {.Id = Train,
             .Kind = ControlKind::PushButton,
             .Text = "Train",
             .X = 10,
             .Y = 110,
             .W = 30,
             .H = 14},
            DropList(Mood, 50, 110, 48, {"calm", "bold"}),
            DropList(PageControl::GoTo, 40, 90, 72,
                     {"Not Specified", "", "---- PLACES ----", "Home"}),
        };
    }
    void DeclareExchange(DataExchange& dx) override {
        dx.Unsigned(Level, LevelMember, 0, 99);
        dx.Unsigned(X, XMember, 0, 63);
        dx.Unsigned(Y, YMember, 0, 63);
        dx.Combo(PageControl::GoTo, GoToText);
        dx.Text(PageControl::Status, StatusText);
    }
    void DeclareMapping(FieldMapping& map) override {
        map.Number(
            LevelMember, [this]() -> auto& { return Saved.Members[Selector.Current].Level; });
        map.Number(XMember, Saved.X);
        map.Number(YMember, Saved.Y);
    }

private:
    static const GameProfile& Profile() {
        static const GameProfile profile = MakeGameProfile("Party", {});
        return profile;
    }

    PartyRecord Saved;
    CharacterSelector Selector;
    GoToPlaces<Position> Places;
    quint32 LevelMember = 0, XMember = 0, YMember = 0;
};

QByteArray Party(const char* first, const char* second) {
    QByteArray bytes;
    bytes.append(first, 4).append('\x11').append(char(5));
    bytes.append(second, 4).append('\x00').append(char(6));
    return bytes.append(char(20)).append(char(30));
}

class PartyPageMechanisms : public ::testing::Test {
protected:
    PageDriver<PartyPage> Driver{"PARTY", Party("Ann\0", "Bob\0")};
};

} // namespace

TEST_F(PartyPageMechanisms, EqualNamesAreEditedEachUnderItsOwnPosition) {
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
    Driver.OpenFile("PARTY", Party("Cy\0\0", "Dee\0"));
    EXPECT_EQ(Driver.Text(NameList), "Dee");
    EXPECT_EQ(Driver.Text(Level), "6");
}

TEST_F(PartyPageMechanisms, ARejectedFieldKeepsTheCharacterShown) {
    Driver.OpenWith();
    Driver.Type(Level, "150");
    Driver.PickAt(NameList, 1);
    EXPECT_EQ(Driver.Text(NameList), "Ann");
    EXPECT_EQ(Driver.Text(Level), "150");
}

TEST_F(PartyPageMechanisms, ABoxSetsAndClearsOnlyItsBitOfTheCharacterShown) {
    const QString path = Driver.OpenWith();
    EXPECT_FALSE(Driver.Checked(Brave)); // 0x11: bits 0 and 4
    Driver.Click(Brave);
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
    EXPECT_EQ(saved[10], 0x40);
}

TEST_F(PartyPageMechanisms, AClickThatCannotBeCommittedIsUndone) {
    const QString path = Driver.OpenWith();
    Driver.Type(Level, "150");
    Driver.Dialogs.Messages.clear();
    Driver.Click(Brave);
    EXPECT_EQ(Driver.Dialogs.Messages.size(), 1);
    EXPECT_FALSE(Driver.Checked(Brave));
    Driver.Type(Level, "7");
    EXPECT_EQ(Driver.SaveAndRead(path)[4], 0x11);
}

TEST_F(PartyPageMechanisms, GoToAPlaceAndBackToWhereTheFileWas) {
    const QString path = Driver.OpenWith();
    Driver.Pick(PageControl::GoTo, "Home");
    EXPECT_EQ(Driver.Text(X), "7");
    EXPECT_EQ(Driver.Text(Y), "9");
    for (const char* noPlace : {"Not Specified", "", "---- PLACES ----"}) {
        Driver.Pick(PageControl::GoTo, "Home");
        Driver.Pick(PageControl::GoTo, noPlace);
        EXPECT_EQ(Driver.Text(X), "20") << noPlace;
        EXPECT_EQ(Driver.Text(Y), "30") << noPlace;
    }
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
