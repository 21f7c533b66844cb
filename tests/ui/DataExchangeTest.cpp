/*
 * Tests how text in controls becomes numbers and strings in a page's members and back again.
 * ScanNumber is checked by itself first; then DataExchange objects are bound to real widgets,
 * which takes two steps: register each member under an id, then attach the widgets by the same
 * ids. After that, FromControls reads the widgets into the members and ToControls shows the
 * members. The tests fix what a failed read leaves behind and which controls are not read.
 */
#include "platform/DataExchange.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Negative and Magnitude are compared only when HasNumber is true; in the other rows they have no
// effect.
struct ScanCase {
    const char* Text;
    bool HasNumber;
    bool Negative;
    quint64 Magnitude;
};

} // namespace

TEST(DataExchange, ScansNumbersAsTheCLibraryDoes) {
    // Leading blanks and one sign are accepted and scanning stops at the first character that is
    // not a digit, so "12abc" gives 12. A sign must touch its digits, and a number too large for
    // 64 bits becomes the largest value.
    const ScanCase cases[] = {
        {"42", true, false, 42},
        {"  7", true, false, 7},
        {"\t+9", true, false, 9},
        {"-5", true, true, 5},
        {"12abc", true, false, 12},
        {"3 4", true, false, 3},
        {"", false, false, 0},
        {"abc", false, false, 0},
        {"-", false, true, 0},
        {"- 5", false, true, 0},
        {"99999999999999999999999", true, false, std::numeric_limits<quint64>::max()},
    };
    for (const ScanCase& c : cases) {
        const ScannedNumber scanned = ScanNumber(c.Text);
        EXPECT_EQ(scanned.HasNumber, c.HasNumber) << c.Text;
        if (c.HasNumber) {
            EXPECT_EQ(scanned.Negative, c.Negative) << c.Text;
            EXPECT_EQ(scanned.Magnitude, c.Magnitude) << c.Text;
        }
    }
    // Only the first 63 characters count, as the exchange's buffer holds no more.
    EXPECT_FALSE(ScanNumber(QString(63, ' ') + "5").HasNumber);
    // Here the digit is the 63rd character and still counts; with one more blank it is the 64th
    // and is cut off.
    EXPECT_TRUE(ScanNumber(QString(62, ' ') + "5").HasNumber);
}

namespace {

// Three edits exchanged in order: unsigned 0..99, signed -10..10, unsigned full range.
class Exchange : public ::testing::Test {
protected:
    // Owns the three edits below and is declared before them, because members are initialised in
    // order of declaration.
    QWidget Parent;
    QLineEdit* First = new QLineEdit(&Parent);
    QLineEdit* Second = new QLineEdit(&Parent);
    QLineEdit* Third = new QLineEdit(&Parent);
    // Three different starting values, so a member that was not written can be recognised.
    quint32 FirstValue = 1;
    qint32 SecondValue = 2;
    quint32 ThirdValue = 3;
    DataExchange Fields;

    void SetUp() override {
        // The exchange writes straight into these members, so they have to live as long as it is
        // used.
        Fields.Unsigned(1, FirstValue, 0, 99);
        Fields.Signed(2, SecondValue, -10, 10);
        Fields.Unsigned(3, ThirdValue, 0, std::numeric_limits<quint32>::max());
        Fields.Attach({{1, First}, {2, Second}, {3, Third}});
    }

    void Enter(const char* first, const char* second, const char* third) {
        First->setText(first);
        Second->setText(second);
        Third->setText(third);
    }
};

// The fields with a trailing underscore are the member values expected after the exchange, as
// opposed to the texts typed.
struct ExchangeCase {
    const char* First;
    const char* Second;
    const char* Third;
    int FailingId; // -1: all pass
    const char* Message;
    quint32 First_;
    qint32 Second_;
    quint32 Third_;
};

} // namespace

TEST_F(Exchange, StopsAtTheFirstFailureWithTheFailingValueKept) {
    // A number out of range is still stored: 150 stays in the first member. Text without a number
    // leaves the member alone, and so does 4294967296, one more than 32 bits can hold. A minus
    // sign in an unsigned field wraps: -5 becomes 4294967291, which the full range accepts, while
    // -1 becomes 4294967295 and fails 0 to 99. Fields after the failing one keep their starting
    // values.
    const ExchangeCase cases[] = {
        {"12", "-3", "7", -1, "", 12, -3, 7},
        {"12x", "+4", "-5", -1, "", 12, 4, 4294967291u},
        {"150", "5", "7", 1, "Please enter an integer between 0 and 99.", 150, 2, 3},
        {"", "5", "7", 1, "Please enter a positive integer.", 1, 2, 3},
        {"5", "-11", "7", 2, "Please enter an integer between -10 and 10.", 5, -11, 3},
        {"5", "x", "7", 2, "Please enter an integer.", 5, 2, 3},
        {"5", "6", "4294967296", 3, "Please enter an integer between 0 and 4294967295.", 5, 6, 3},
        {"-1", "6", "7", 1, "Please enter an integer between 0 and 99.", 4294967295u, 2, 3},
    };
    for (const ExchangeCase& c : cases) {
        // The members carry over between cases, so they are reset for the next one to be judged
        // alone.
        FirstValue = 1;
        SecondValue = 2;
        ThirdValue = 3;
        Enter(c.First, c.Second, c.Third);
        const auto failure = Fields.FromControls();
        const std::string at = std::string(c.First) + "|" + c.Second + "|" + c.Third;
        EXPECT_EQ(failure ? failure->Id : -1, c.FailingId) << at;
        if (failure) {
            EXPECT_EQ(failure->Message.toStdString(), c.Message) << at;
        }
        EXPECT_EQ(FirstValue, c.First_) << at;
        EXPECT_EQ(SecondValue, c.Second_) << at;
        EXPECT_EQ(ThirdValue, c.Third_) << at;
    }
}

TEST_F(Exchange, WherePossibleSkipsTheFieldsThatFail) {
    Enter("150", "-4", "junk");
    Fields.FromControlsWherePossible();
    // Unlike FromControls, this does not keep the 150 that is out of range, and the fields after
    // it are still read.
    EXPECT_EQ(FirstValue, 1u);
    EXPECT_EQ(SecondValue, -4);
    EXPECT_EQ(ThirdValue, 3u);
}

TEST(ComboExchange, SelectsTheFirstEntryBeginningWithTheText) {
    QComboBox combo;
    combo.addItems({"Fighter", "Cleric", "Wizard", "Clerc", "In Zu Grav", "In Zu"});
    QString member;
    DataExchange fields;
    fields.Combo(7, member);
    fields.Attach({{7, &combo}});

    // An entry equal to the text wins over an earlier one that merely begins with it.
    const std::pair<const char*, const char*> cases[] = {
        {"wiz", "Wizard"},  {"CLER", "Cleric"},   {"Clerc", "Clerc"},
        {"In Zu", "In Zu"}, {"Paladin", "In Zu"}, {"", "Fighter"},
    };
    for (const auto& [text, shown] : cases) {
        member = text;
        fields.ToControls();
        EXPECT_EQ(combo.currentText(), shown) << text;
    }

    // A code outside the list gets an entry of its own, so it is shown and kept.
    member = UnknownCodeText(0x41);
    fields.ToControls();
    EXPECT_EQ(combo.currentText(), "Unknown (0x41)");
    // Reading back must return the same text, so a code with no entry survives a round trip.
    fields.FromControls();
    EXPECT_EQ(member, "Unknown (0x41)");
}

// A control the player cannot change, a read-only edit or a disabled edit or list, is the
// page's to show: whatever it comes to hold, its member keeps what the page put there and
// shows it again. Once the player can change it, it is read as any other.
TEST(ControlExchange, AControlThePlayerCannotChangeIsShownAndNeverRead) {
    QWidget parent;
    auto* readOnly = new QLineEdit(&parent);
    readOnly->setReadOnly(true);
    auto* disabled = new QLineEdit(&parent);
    disabled->setEnabled(false);
    auto* list = new QComboBox(&parent);
    list->addItems({"Britannia", "Underworld"});
    list->setEnabled(false);
    quint32 horses = 5;
    quint32 moves = 6;
    QString map = "Britannia";
    DataExchange fields;
    fields.Unsigned(1, horses, 0, 99);
    fields.Unsigned(2, moves, 0, 99);
    fields.Combo(3, map);
    fields.Attach({{1, readOnly}, {2, disabled}, {3, list}});
    fields.ToControls();

    readOnly->setText("77");
    // This text holds no number, so reading it would report a failure; the result below shows that
    // the field was skipped.
    disabled->setText("junk");
    list->setCurrentIndex(1);
    EXPECT_FALSE(fields.FromControls());
    EXPECT_EQ(horses, 5u);
    EXPECT_EQ(moves, 6u);
    EXPECT_EQ(map, "Britannia");
    // Showing the members again replaces whatever the controls had come to hold.
    fields.ToControls();
    EXPECT_EQ(readOnly->text(), "5");
    EXPECT_EQ(disabled->text(), "6");
    EXPECT_EQ(list->currentText(), "Britannia");

    // The same three controls are now open to the player, so the next read takes their contents,
    // including the 77 that was ignored before.
    readOnly->setReadOnly(false);
    disabled->setEnabled(true);
    list->setEnabled(true);
    readOnly->setText("77");
    disabled->setText("8");
    list->setCurrentIndex(1);
    EXPECT_FALSE(fields.FromControls());
    EXPECT_EQ(horses, 77u);
    EXPECT_EQ(moves, 8u);
    EXPECT_EQ(map, "Underworld");
}
