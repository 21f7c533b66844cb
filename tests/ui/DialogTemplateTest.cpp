#include "platform/DialogTemplate.h"
#include "platform/TemplateBuilders.h"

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
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DialogTemplate dialog = WithControls({
        Edit(1055, 10, 10, 40),
        Label("Gold", 10, 30, 40, 1056),
        Button(1055, "Open", 60, 30, "Opens"),
    });
    QWidget parent;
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
    EXPECT_EQ(controls.keys(), QList<int>{1000});
    EXPECT_EQ(parent.findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 3);
    EXPECT_EQ(parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 6);
}
