/*
 * Checks the geometry of the editor pages of five games, each built through the game table and
 * shown for real. The fixture makes a fresh page for every test and row and gathers its direct
 * children, whose rectangles share the page's coordinates and so can be compared as they stand.
 * Small helpers work out the width a text needs and the width a control leaves for it, and name
 * the widget in a failure. A row supplies the table title, the id of the name control and the
 * length of a name.
 */
#include "app/GameTable.h"
#include "games/u1/CUltimaI.h"
#include "games/u2/CUltimaII.h"
#include "games/u3/CUltimaIII.h"
#include "games/u4/CUltimaIV.h"
#include "games/u5/CUltimaV.h"
#include "pages/CEditorPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

// Whatever font and style the pages are drawn with, their texts show whole and their controls
// keep apart. Every measure is taken from the widget's own font and style.

namespace {

// A page and the longest name its record holds.
struct LayoutCase {
    // Must equal a title in the game table exactly, or GameTitled throws; without its blanks it
    // also names the test.
    const char* Title;
    int NameId;
    int NameLetters;
};

void PrintTo(const LayoutCase& row, std::ostream* out) {
    *out << row.Title;
}

// An unknown title throws instead of dereferencing end(), so a mistyped row fails with its title
// in the message.
const GameTable::Game& GameTitled(const QString& title) {
    const std::vector<GameTable::Game>& games = GameTable::Games();
    const auto found =
        std::find_if(games.begin(), games.end(),
                     [&title](const GameTable::Game& game) { return game.Title == title; });
    if (found == games.end())
        throw std::invalid_argument("no game is titled " + title.toStdString());
    return *found;
}

std::string Name(const QWidget* widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        text = group->title();
    // The three-argument arg() fills all places in one pass, so a percent sign in a widget's text
    // is not taken for a placeholder.
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(widget->metaObject()->className(), widget->objectName(), text)
        .toStdString();
}

// QLabel derives from QFrame, so a cast to QFrame would count every label as a frame and excuse
// its overlaps; the exact class name does not.
bool IsFrame(const QWidget* widget) {
    return widget->metaObject()->className() == QByteArray("QFrame") ||
           qobject_cast<const QGroupBox*>(widget);
}

// A name of that many letters of average width.
int NameWidth(const QFontMetrics& metrics, int letters) {
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // Multiplies before dividing, to lose no fraction early: if the 52 letters measure 364 pixels,
    // 16 letters need 364 * 16 / 52 = 112.
    return int(qint64(metrics.horizontalAdvance(alphabet)) * letters / alphabet.size());
}

// Where a closed list or an edit draws its text.
int TextField(const QWidget* widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // initFrom() sets only what all widgets share, so the frame has to be copied by hand.
        option.frame = combo->hasFrame();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    }
    QStyleOptionFrame option;
    option.initFrom(widget);
    // The style insets the contents by this width; left at its default of 0, the field would
    // measure wider than it is.
    option.lineWidth = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget);
    return widget->style()->subElementRect(QStyle::SE_LineEditContents, &option, widget).width();
}

class PageLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    PageLayout() : Page(GameTitled(GetParam().Title).MakePage()) {
        Page->show();
        Controls = Page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    }

    std::unique_ptr<CEditorPage> Page;
    // Borrowed from Page, which owns them as its children.
    QList<QWidget*> Controls;
};

} // namespace

TEST_P(PageLayout, ListsShowTheirLongestEntry) {
    for (const auto* combo : Page->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly)) {
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_LE(metrics.horizontalAdvance(combo->itemText(i)), TextField(combo))
                << Name(combo) << ": " << combo->itemText(i).toStdString();
    }
}

// The names are the player's own: the longest the record holds shows whole.
TEST_P(PageLayout, TheNameShowsTheLongestTheRecordHolds) {
    const LayoutCase& row = GetParam();
    const QWidget* name = Page->Control(row.NameId);
    ASSERT_NE(name, nullptr);
    // A list states its room for a name as a minimum contents length, an edit as a maximum length;
    // either must match the row.
    if (const auto* combo = qobject_cast<const QComboBox*>(name))
        EXPECT_EQ(combo->minimumContentsLength(), row.NameLetters);
    else
        EXPECT_EQ(qobject_cast<const QLineEdit*>(name)->maxLength(), row.NameLetters);
    EXPECT_LE(NameWidth(name->fontMetrics(), row.NameLetters), TextField(name));
}

TEST_P(PageLayout, LabelsAndCheckBoxesShowTheirWholeText) {
    for (const QWidget* control : Controls) {
        // Labels showing a picture and the status line are passed over.
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label && label->pixmap().isNull() && control != Page->Control(PageControl::Status)) {
            const QFontMetrics metrics(label->font());
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
                << Name(label);
            EXPECT_LE(metrics.height(), label->contentsRect().height()) << Name(label);
        }
        if (qobject_cast<const QCheckBox*>(control)) {
            // The size hint already counts the box and its spacing as well as the text.
            EXPECT_GE(control->width(), control->sizeHint().width()) << Name(control);
            EXPECT_GE(control->height(), control->sizeHint().height()) << Name(control);
        }
    }
}

// The caption of a frame is drawn above its line: the controls and frames it holds start below
// both.
TEST_P(PageLayout, FramesHoldTheirControlsBelowTheirCaption) {
    for (const auto* group : Page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        // contentsRect() is relative to the group: with the group at y 20 and its contents from y
        // 15, controls must start at y 35 or lower.
        const QRect inside = group->contentsRect().translated(group->pos());
        for (const QWidget* control : Controls) {
            // Skips what lies clear of the group and any frame around it; a control that straddles
            // the group's edge stays in and fails.
            if (control == group || !group->geometry().intersects(control->geometry()) ||
                control->geometry().contains(group->geometry()))
                continue;
            EXPECT_TRUE(inside.contains(control->geometry()))
                << Name(control) << " in " << Name(group);
        }
    }
}

TEST_P(PageLayout, ControlsKeepApartAndOnThePage) {
    for (const QWidget* control : Controls) {
        EXPECT_TRUE(Page->rect().contains(control->geometry())) << Name(control);
        for (const QWidget* other : Controls) {
            if (other == control)
                continue;
            const QRect a = control->geometry();
            const QRect b = other->geometry();
            // Frames hold controls, or other frames whole; nothing else overlaps.
            const bool held = IsFrame(other) && b.contains(a);
            const bool holds = IsFrame(control) && a.contains(b);
            // Rectangles that merely adjoin pass: one covering x 0 to 9 does not intersect one
            // starting at 10.
            EXPECT_TRUE(held || holds || !a.intersects(b)) << Name(control) << " / " << Name(other);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PageLayout,
                         ::testing::Values(LayoutCase{"Ultima I", UltimaIControl::Name, 16},
                                           LayoutCase{"Ultima II", UltimaIIControl::Name, 16},
                                           LayoutCase{"Ultima III", UltimaIIIControl::Name, 14},
                                           LayoutCase{"Ultima IV", UltimaIVControl::Name, 16},
                                           LayoutCase{"Ultima V", UltimaVControl::Name, 9}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // GoogleTest allows no blanks in test names: "Ultima III" becomes
                             // "UltimaIII".
                             return QString(info.param.Title).remove(' ').toStdString();
                         });
