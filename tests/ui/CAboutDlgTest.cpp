/*
 * Shows the about dialog and checks its layout in dialog units, so that the expected numbers hold
 * at whatever size the font gives the window. The fixture shows the dialog, waits until it is
 * exposed and finds the group box, which serves as the ruler. Expected places go through Units
 * into pixels and are compared by Near, while the overlap test works on the pixel rectangles
 * directly. The last test clicks OK and reads the dialog's result.
 */
#include "app/CAboutDlg.h"
#include "app/CHyperLink.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Dialog units measured off the frame, which spans 185 x 185 of them from 7,7.
struct Units {
    // A frame 370 pixels wide at x 14 gives PerX 2 and OriginX 0, so unit x 50 lands on pixel 100.
    explicit Units(const QWidget& frame)
        : PerX(frame.width() / 185.0), PerY(frame.height() / 185.0), OriginX(frame.x() - 7 * PerX),
          OriginY(frame.y() - 7 * PerY) {}
    // Position and size are rounded separately, so a far edge can land a pixel away from where
    // rounding that edge itself would put it.
    QRect Rect(int x, int y, int w, int h) const {
        return QRect(QPoint(std::lround(OriginX + x * PerX), std::lround(OriginY + y * PerY)),
                     QSize(std::lround(w * PerX), std::lround(h * PerY)));
    }
    double PerX, PerY, OriginX, OriginY;
};

// One pixel of difference is allowed on each value, which takes up the rounding in Units::Rect.
bool Near(const QRect& actual, const QRect& expected) {
    return std::abs(actual.left() - expected.left()) <= 1 &&
           std::abs(actual.top() - expected.top()) <= 1 &&
           std::abs(actual.width() - expected.width()) <= 1 &&
           std::abs(actual.height() - expected.height()) <= 1;
}

// Labels are searched before buttons and the first exact match wins. The result is nullptr when
// nothing matches, so callers check it before use.
QWidget* ControlWithText(const CAboutDlg& dialog, const QString& text) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Gives failure messages a readable name: a label's text if it has one, otherwise the object name,
// as for buttons. The control must not be null.
std::string Name(const QWidget* control) {
    const auto* label = qobject_cast<const QLabel*>(control);
    return (label && !label->text().isEmpty() ? label->text() : control->objectName())
        .toStdString();
}

class CAboutDlgTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests can use Frame without
    // checking it.
    void SetUp() override {
        Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
        Frame = Dialog.findChild<QGroupBox*>();
        ASSERT_NE(Frame, nullptr);
    }

    CAboutDlg Dialog;
    // Owned by the dialog; the fixture must not delete it.
    QGroupBox* Frame = nullptr;
};

TEST_F(CAboutDlgTest, ShowsEveryTextAtItsPlace) {
    EXPECT_EQ(Dialog.windowTitle(), "About Tarnwick");
    const Units units(*Frame);
    // The frame's margins are checked too: 7 units before it, 185 across and 7 after make 199.
    EXPECT_TRUE(Near(Dialog.rect(), units.Rect(0, 0, 199, 199)));

    struct Row {
        const char* Text;
        int X, Y, W, H;
    };
    const Row texts[] = {
        {"Tarnwick Version 1.3.1", 50, 21, 123, 8},
        {"Saved-game editor", 65, 31, 75, 8},
        {"OK", 173, 11, 19, 14},
        {"Ultima is a trademark of ", 13, 132, 72, 8},
        {"Origin Systems, Inc.", 86, 132, 62, 8},
        {"The pictures are our own artwork.", 13, 142, 114, 8},
        {"Disclaimer :", 13, 159, 36, 8},
        {"The author cannot be held responsible for any damage", 13, 169, 158, 8},
        {"or other consequences of using this software", 13, 181, 132, 8},
        {"for beta testing, good suggestions, tooltips", 44, 114, 124, 8},
        {"Author:", 13, 51, 23, 8},
        {"Special thanks to:", 13, 92, 53, 8},
    };
    for (const Row& row : texts) {
        const QWidget* control = ControlWithText(Dialog, row.Text);
        ASSERT_NE(control, nullptr) << row.Text;
        EXPECT_TRUE(Near(control->geometry(), units.Rect(row.X, row.Y, row.W, row.H))) << row.Text;
    }

    // Links fit their text, starting where the layout puts them, centred in their line.
    struct LinkRow {
        int Id;
        const char* Text;
        const char* Target;
        int X, Y;
    };
    const LinkRow links[] = {
        {1112, "The Tarnwick team", "mailto:team@example.org", 44, 59},
        {1113, "Our players", "mailto:testers@example.org", 44, 103},
        {1115, "tarnwick.example.org", "https://tarnwick.example.org/", 44, 70},
    };
    for (const LinkRow& row : links) {
        // Links are looked up by object name, such as "control1112", so a wrong text shows up as a
        // mismatch rather than as a missing link.
        auto* link = Dialog.findChild<CHyperLink*>(QString("control%1").arg(row.Id));
        ASSERT_NE(link, nullptr) << row.Id;
        // The width is 0 because a link's width follows its text; the left edge and the vertical
        // centre are what get compared.
        const QRect line = units.Rect(row.X, row.Y, 0, 8);
        EXPECT_LE(std::abs(link->x() - line.x()), 1) << row.Id;
        EXPECT_LE(std::abs(link->geometry().center().y() - line.center().y()), 1) << row.Id;
        EXPECT_EQ(link->text(), row.Text);
        EXPECT_EQ(link->Target(), row.Target);
        EXPECT_EQ(link->toolTip(), row.Target);
        EXPECT_EQ(link->UnderlineMode(), 1);
    }
    // Each mail link has its tag beside it.
    struct TagRow {
        int LinkId;
        int X, Y, W, H;
    };
    for (const TagRow& row : {TagRow{1112, 101, 59, 34, 8}, TagRow{1113, 84, 103, 34, 8}}) {
        const QWidget* link = Dialog.findChild<QWidget*>(QString("control%1").arg(row.LinkId));
        bool found = false;
        // Both tags read "(e-mail)", so ControlWithText would return the same label for both rows.
        // Going through all labels finds the one at this row's place.
        for (QLabel* label : Dialog.findChildren<QLabel*>())
            found |= label->text() == "(e-mail)" &&
                     Near(label->geometry(), units.Rect(row.X, row.Y, row.W, row.H)) &&
                     label->x() > link->geometry().right();
        EXPECT_TRUE(found) << row.LinkId;
    }
}

// Whatever font stands in for Comic Sans, no text is cut off or runs into another.
TEST_F(CAboutDlgTest, TextsFitAndNothingOverlaps) {
    // Children of other controls are left out: their geometry is relative to their own parent and
    // could not be compared with the rest.
    QList<QWidget*> controls;
    for (QWidget* child : Dialog.findChildren<QWidget*>())
        if (child != Frame && child->parentWidget() == &Dialog)
            controls << child;

    for (const QWidget* control : controls) {
        EXPECT_TRUE(Frame->geometry().contains(control->geometry())) << Name(control);
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Trimmed because "Ultima is a trademark of " ends in a space, which may be cut off
            // without loss.
            const int needed =
                QFontMetrics(label->font()).horizontalAdvance(label->text().trimmed());
            EXPECT_LE(needed, label->width()) << Name(label);
        }
        // Each pair is compared in both orders, so one overlap is reported twice.
        for (const QWidget* other : controls) {
            if (other != control) {
                EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                    << Name(control) << " / " << Name(other);
            }
        }
    }
}

TEST_F(CAboutDlgTest, OkEndsTheDialog) {
    // The cast gives null both when nothing reads "OK" and when the match is a label.
    auto* ok = qobject_cast<QPushButton*>(ControlWithText(Dialog, "OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
}

} // namespace
