// The status line and its rest below the tabs: every word of a long status is shown without
// pointing at it, and a screen reader hears the whole text.
#include "platform/StatusLine.h"
#include "tests/support/OpenSheet.h"
#include "tests/support/PrintText.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString AccessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// The text without the blanks and line breaks a break may take away.
QString Letters(QString text) {
    return text.remove(' ').remove('\n');
}

} // namespace

// Whatever the font, the line breaks a long text between its words (a word longer than the
// line where the line ends, a line break where it stands), and the part shown and the rest
// together are the text; the text itself, and the name a screen reader reads, stay whole.
TEST(StatusLine, ALongTextBreaksBetweenWordsAndStaysWhole) {
    QWidget window;
    auto* line = new CStatusLine("Status", &window);
    line->setGeometry(0, 0, 200, 20);
    window.show();
    struct Row {
        const char* Case;
        QString Text;
        QString Rest; // "*": some rest, wherever the font breaks it
    };
    const Row rows[] = {
        {"short", "Ready", ""},
        {"words", QStringLiteral("Strength 50, ").repeated(40) + "Dexterity 50", "*"},
        {"one long word", "/" + QString(500, 'x') + "/PARTY.SAV", "*"},
        {"line break", "first\nsecond", "second"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Case);
        line->setText(row.Text);
        const QString shown = line->ShownPart();
        const QString rest = line->Rest();
        EXPECT_EQ(line->text(), row.Text);
        EXPECT_EQ(AccessibleName(line), row.Text);
        if (row.Rest != "*") {
            EXPECT_EQ(rest, row.Rest);
        }
        EXPECT_EQ(rest.isEmpty(), row.Rest.isEmpty());
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(row.Text.startsWith(shown));
        EXPECT_TRUE(row.Text.endsWith(rest));
        EXPECT_EQ(Letters(shown + rest), Letters(row.Text)) << "letters lost at the break";
        if (row.Text.contains(' ') && !rest.isEmpty()) {
            EXPECT_EQ(row.Text.at(shown.size()), ' ') << "a word cut in two";
        }
    }
}

// The window hears of a rest once the line has been drawn with it, and of its end.
TEST(StatusLine, SaysWhenItsRestChanges) {
    QWidget window;
    auto* line = new CStatusLine("Status", &window);
    line->setGeometry(0, 0, 200, 20);
    window.show();
    QSignalSpy changes(line, &CStatusLine::RestChanged);
    const QString longText = QStringLiteral("Strength 50, ").repeated(40);
    for (const QString& text : {longText, QStringLiteral("Ready")}) {
        changes.clear();
        line->setText(text);
        ASSERT_TRUE(QTest::qWaitFor([&changes] { return !changes.isEmpty(); }, 5000));
        EXPECT_EQ(changes.takeFirst().at(0).toString(), line->Rest());
    }
    EXPECT_EQ(line->Rest(), "");
}

// The report of "Max This Character" is longer than the status line: the line shows its start
// and the sheet the rest, wrapped below the tabs with room for every line of it, for as long as
// the tab shows it. The status line's name is the whole report still.
TEST(StatusLine, TheSheetShowsTheRestOfALongReportBelowTheTabs) {
    OpenSheet sheet(3, IolosParty());
    CEditorPage& page = sheet.Page();
    auto* line = page.findChild<CStatusLine*>();
    ASSERT_NE(line, nullptr);
    QLabel* more = sheet.Sheet.StatusContinued();
    EXPECT_TRUE(more->isHidden());

    sheet.Menu("&Max This Character");
    const QString report = page.GetStatusText();
    ASSERT_TRUE(report.startsWith("Max This Character raised 1 value; held at the game's limits: "))
        << qPrintable(report);
    ASSERT_TRUE(QTest::qWaitFor([more] { return more->isVisible(); }, 5000));
    EXPECT_EQ(line->text(), report);
    EXPECT_EQ(AccessibleName(line), report);
    EXPECT_EQ(more->text(), line->Rest());
    EXPECT_EQ(Letters(line->ShownPart() + more->text()), Letters(report));
    EXPECT_TRUE(more->wordWrap());
    QCoreApplication::sendPostedEvents(); // the sheet's layout
    EXPECT_GE(more->height(), more->heightForWidth(more->width()));
    EXPECT_GE(more->geometry().top(), sheet.Sheet.Tabs()->geometry().bottom())
        << "the rest hides the page";

    qobject_cast<CEditorPage*>(sheet.Sheet.Tabs()->widget(0))->ShowStatus("Ready");
    sheet.Sheet.Tabs()->setCurrentIndex(0);
    EXPECT_TRUE(more->isHidden()) << "another tab's short status goes on";
    sheet.Sheet.Tabs()->setCurrentIndex(3);
    EXPECT_EQ(more->text(), line->Rest());
    EXPECT_TRUE(more->isVisible());

    page.ShowStatus("Ready");
    EXPECT_TRUE(QTest::qWaitFor([more] { return more->isHidden(); }, 5000));
}
