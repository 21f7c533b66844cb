// Up, Down, Page Up, Page Down and the wheel in the pages' number edits, on real pages of the
// sheet: each step held within the field's range, and a run of steps one undo step.
#include "games/u1/CUltimaI.h"
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "tests/support/OpenSheet.h"
#include "tests/support/PrintText.h"
#include "tests/support/UltimaIFile.h"

#include <QWheelEvent>

namespace {

namespace Iv = UltimaIVControl;

// The sheet's tabs the cases open.
enum Tab { U1 = 0, U3 = 2, U4 = 3 };

QByteArray SavedGameOf(Tab tab) {
    switch (tab) {
    case U1:
        return UltimaIFile::Bytes();
    case U3:
        return TestBytes::Varied(GameTable::Games()[U3].FileSizes.front());
    case U4:
        return IolosParty();
    }
    return {};
}

// A text typed into an edit, one key pressed there, and what the edit shows then.
struct StepCase {
    const char* Name;
    Tab Page;
    int Id;
    const char* Typed;
    Qt::Key Key;
    const char* Shown;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.Name;
}

class ValueSteps : public ::testing::TestWithParam<StepCase> {};

// A turn of the wheel over an edit, in eighths of a degree (120 a notch).
void Turn(QWidget* edit, int delta) {
    const QPointF middle = edit->rect().center();
    QWheelEvent wheel(middle, edit->mapToGlobal(middle), {}, {0, delta}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
}

} // namespace

// The step lands within the range, from the nearest value it takes; a text that is no number,
// and a field that holds none, stay as they are; leaving the field is no refusal.
TEST_P(ValueSteps, AKeyStepsTheValueWithinItsRange) {
    const StepCase c = GetParam();
    OpenSheet sheet(c.Page, SavedGameOf(c.Page));
    QLineEdit* edit = sheet.TypeWithoutLeaving(c.Id, c.Typed);
    QTest::keyClick(edit, c.Key);
    EXPECT_EQ(edit->text(), c.Shown);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(sheet.Dialogs.Messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ValueSteps,
    ::testing::Values(
        StepCase{"UpStepsByOne", U1, UltimaIControl::Strength, "41", Qt::Key_Up, "42"},
        StepCase{"DownStepsByOne", U1, UltimaIControl::Strength, "41", Qt::Key_Down, "40"},
        StepCase{"PageUpStepsByTen", U1, UltimaIControl::Strength, "41", Qt::Key_PageUp, "51"},
        StepCase{"PageDownStepsByTen", U1, UltimaIControl::Strength, "41", Qt::Key_PageDown, "31"},
        StepCase{"UpAtTheTopStays", U1, UltimaIControl::Strength, "99", Qt::Key_Up, "99"},
        StepCase{"PageDownNearTheBottomClamps", U1, UltimaIControl::Strength, "4", Qt::Key_PageDown,
                 "0"},
        StepCase{"PageUpNearTheTopClamps", U4, Iv::Gold, "9995", Qt::Key_PageUp, "9999"},
        StepCase{"AValueAboveTheRangeStepsFromItsTop", U1, UltimaIControl::Strength, "150",
                 Qt::Key_Down, "98"},
        StepCase{"ANegativeValueStepsFromTheBottom", U1, UltimaIControl::Strength, "-5", Qt::Key_Up,
                 "1"},
        StepCase{"ATextThatIsNoNumberStays", U1, UltimaIControl::Strength, "12x", Qt::Key_Up,
                 "12x"},
        StepCase{"ANameIsNotStepped", U1, UltimaIControl::Name, "Iolo", Qt::Key_Up, "Iolo"},
        StepCase{"PackedDecimalStepsInDecimal", U3, UltimaIIIControl::Strength, "89",
                 Qt::Key_PageUp, "99"},
        StepCase{"FoodStepsInTheUnitsShown", U4, Iv::Food, "12", Qt::Key_PageUp, "22"},
        StepCase{"APositionLetterStepsToTheNext", U4, Iv::Latitude1, "B", Qt::Key_Up, "C"},
        StepCase{"APositionLetterStopsAtP", U4, Iv::Latitude1, "K", Qt::Key_PageUp, "P"},
        StepCase{"ASmallLetterStepsAsItsCapital", U4, Iv::Latitude1, "c", Qt::Key_Down, "B"},
        StepCase{"ALetterPastPStays", U4, Iv::Latitude1, "Z", Qt::Key_Up, "Z"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One notch of the wheel is one step, for the edit with the focus only: a turn over another
// edit, as when scrolling past it, changes nothing.
TEST(SteppedValues, TheWheelStepsOnlyTheEditWithTheFocus) {
    OpenSheet sheet(U4, IolosParty());
    QLineEdit* strength = sheet.TypeWithoutLeaving(Iv::Strength, "15");
    Turn(strength, 120);
    EXPECT_EQ(strength->text(), "16");
    Turn(strength, -240);
    EXPECT_EQ(strength->text(), "14");
    // A fine wheel's half notches make a step together.
    Turn(strength, 60);
    EXPECT_EQ(strength->text(), "14");
    Turn(strength, 60);
    EXPECT_EQ(strength->text(), "15");
    Turn(sheet.Get<QLineEdit>(Iv::Gold), 120);
    EXPECT_EQ(sheet.Shown(Iv::Gold), "200");
    EXPECT_EQ(strength->text(), "15");
}

// Steps are typing: nothing is a step of the page's until the field is left, and then the
// whole run is one, which one Ctrl+Z takes back. Save writes the value the steps reached.
TEST(SteppedValues, ARunOfStepsIsOneUndoStepOnceTheFieldIsLeft) {
    OpenSheet sheet(U4, IolosParty());
    QLineEdit* strength = sheet.Get<QLineEdit>(Iv::Strength);
    strength->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down})
        QTest::keyClick(strength, key);
    EXPECT_EQ(strength->text(), "26");
    EXPECT_FALSE(sheet.Page().CanUndo());
    QTest::keyClick(strength, Qt::Key_Tab);
    EXPECT_EQ(sheet.Page().UndoName(), "Strength of Iolo");
    EXPECT_EQ(sheet.Page().PendingChanges(), QStringList{"Iolo: Strength 15 \u2192 26"});

    sheet.Keys(QKeySequence::Undo);
    EXPECT_EQ(strength->text(), "15");
    EXPECT_FALSE(sheet.Page().CanUndo());
    sheet.Keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QByteArray expected = sheet.Original;
    TestBytes::PutLE16(expected, 0x0E, 26);
    EXPECT_TRUE(TestBytes::SameBytes(sheet.Saved(), expected));
}

// A packed-decimal field steps in the decimal it shows, and is written so.
TEST(SteppedValues, APackedDecimalStepIsWrittenAsPackedDecimal) {
    OpenSheet sheet(U3, SavedGameOf(U3));
    QLineEdit* strength = sheet.TypeWithoutLeaving(UltimaIIIControl::Strength, "90");
    QTest::keyClick(strength, Qt::Key_PageUp);
    QTest::keyClick(strength, Qt::Key_Down);
    QTest::keyClick(strength, Qt::Key_Tab);
    QByteArray expected = sheet.Original;
    expected[0x24] = char(TestBytes::Bcd(98)); // the first character's strength
    EXPECT_TRUE(TestBytes::SameBytes(sheet.Saved(), expected));
}
