/*
 * Builds small dialog templates on a bare parent widget and checks the widgets that come out:
 * which ids may repeat, and how far fitting to the font may stretch a control. WithControls wraps
 * a list of controls in a 200 by 100 template, and BuildTemplate turns it into children of the
 * parent and returns them by id. Expected places are worked out through DialogUnits from the font
 * in use, so no test depends on one font's pixel sizes.
 */
#include "platform/DialogTemplate.h"
#include "platform/TemplateBuilders.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace TemplateBuilders;

namespace {

DialogTemplate WithControls(std::vector<ControlSpec> controls) {
    return {.Width = 200, .Height = 100, .Controls = std::move(controls)};
}

} // namespace

// Only the later control would be found by its id, so a page would bind one and show both.
TEST(DialogTemplateDeathTest, TwoControlsOfOneIdEndTheProgramNamingBoth) {
    // The threadsafe style starts the test program afresh for the death check instead of going on
    // from a bare fork, which is unreliable once a process has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DialogTemplate dialog = WithControls({
        Edit(1055, 10, 10, 40),
        Label("Gold", 10, 30, 40, 1056),
        Button(1055, "Open", 60, 30, "Opens"),
    });
    QWidget parent;
    // The message is matched as a regular expression, hence the escaped parentheses. Controls are
    // counted from one, and the edit, having no text, appears as an empty pair of quotes.
    EXPECT_DEATH(BuildTemplate(&parent, dialog),
                 "id 1055: control 1 of 3 \\(\"\" at 10,10\\) and control 3 of 3 \\(\"Open\" at "
                 "60,30\\)");
}

TEST(DialogTemplate, StaticsWithoutAnIdRepeatFreely) {
    const DialogTemplate dialog = WithControls({
        Group("Stats", 5, 5, 100, 80),
        Label("Name", 10, 10, 40, 1000),
        Edit(1000, 50, 10, 40),
        Label("Level", 10, 30, 40, -1),
        {.Id = 0, .Kind = ControlKind::Label, .Text = "Note", .X = 10, .Y = 50, .W = 40, .H = 8},
        {.Id = 0, .Kind = ControlKind::Frame, .X = 5, .Y = 90, .W = 100, .H = 8},
    });
    QWidget parent;
    const QHash<int, QWidget*> controls = BuildTemplate(&parent, dialog);
    // The label "Name" and the edit both carry 1000, yet the id comes back once; -1 and 0 do not
    // come back at all.
    EXPECT_EQ(controls.keys(), QList<int>{1000});
    EXPECT_EQ(parent.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 3);
    // The three labels plus the group, the edit and the frame. Counting direct children only
    // leaves out whatever a control creates inside itself.
    EXPECT_EQ(parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 6);
}

namespace {

const QString LongEntry = "An entry far longer than its list";

// The list of the template below and its neighbour in the same row, if any, once built.
struct BuiltRow {
    QComboBox* List;
    QWidget* Neighbour;
};

// The list spans 40 to 60 and the neighbour starts at 64, so only four units lie free between
// them. Without a neighbour, value(1002) finds nothing and Neighbour is null.
BuiltRow BuildRow(QWidget& parent, bool fitToFont, bool withNeighbour) {
    std::vector<ControlSpec> controls = {DropList(1001, 40, 10, 20, {"Short", LongEntry})};
    if (withNeighbour)
        controls.push_back(Edit(1002, 64, 10, 20));
    DialogTemplate dialog = WithControls(std::move(controls));
    dialog.FitToFont = fitToFont;
    const QHash<int, QWidget*> built = BuildTemplate(&parent, dialog);
    return {qobject_cast<QComboBox*>(built.value(1001)), built.value(1002)};
}

} // namespace

TEST(DialogTemplate, AFittedListGrowsIntoFreeRoomToShowItsLongestEntry) {
    QWidget parent;
    const BuiltRow row = BuildRow(parent, true, false);
    EXPECT_GT(row.List->width(), DialogUnits(row.List->font()).X(20));
    EXPECT_GE(row.List->width(), QFontMetrics(row.List->font()).horizontalAdvance(LongEntry));
    EXPECT_TRUE(parent.rect().contains(row.List->geometry()));
}

TEST(DialogTemplate, AFittedListStopsShortOfItsNeighbour) {
    QWidget parent;
    const BuiltRow row = BuildRow(parent, true, true);
    // right() is the last column inside the widget (x + width - 1), so a list ending at 139 beside
    // a neighbour at 140 still passes.
    EXPECT_LT(row.List->geometry().right(), row.Neighbour->x());
    // The neighbour is neither pushed aside nor narrowed by the list that grows towards it.
    EXPECT_EQ(row.Neighbour->geometry(),
              QRect(DialogUnits(parent.font()).X(64), DialogUnits(parent.font()).Y(10),
                    DialogUnits(parent.font()).X(20), DialogUnits(parent.font()).Y(12)));
}

TEST(DialogTemplate, WithoutFittingControlsKeepTheirTemplateSizes) {
    QWidget parent;
    const BuiltRow row = BuildRow(parent, false, false);
    const DialogUnits units(parent.font());
    EXPECT_EQ(row.List->geometry(), QRect(units.X(40), units.Y(10), units.X(20), units.Y(12)));
}

// Hemmed in on its right, a label or a check box takes the free room on its left rather than
// cut its text.
TEST(DialogTemplate, ATextBlockedOnItsRightTakesRoomOnItsLeft) {
    const QString text = "A text far longer than its place";
    DialogTemplate dialog =
        WithControls({Label(text, 120, 10, 20, 1001), Edit(1001, 142, 10, 20),
                      CheckBox(1002, text, 120, 30, 20), Edit(1003, 142, 30, 20)});
    dialog.FitToFont = true;
    QWidget parent;
    const QHash<int, QWidget*> built = BuildTemplate(&parent, dialog);
    const DialogUnits units(parent.font());
    // The label shares id 1001 with the edit, and the map holds the edit under it, so the label
    // has to be found by its type.
    QWidget* label = parent.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    for (const auto& [control, neighbour] :
         {std::pair{label, built.value(1001)}, std::pair{built.value(1002), built.value(1003)}}) {
        ASSERT_NE(control, nullptr);
        EXPECT_LT(control->x(), units.X(120));
        EXPECT_LT(control->geometry().right(), neighbour->x());
        EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(text));
    }
}
