/*
 * Drives the help window as a reader would, by topic names, clicked links, typed searches and
 * keys, and checks the page, contents list and title that result. The window is a single shared
 * instance: a second ShowTopic brings a new topic to the window already open, so a test may loop
 * over topics without closing anything. The fixture deletes that instance after each test, so that
 * search text and history do not reach the next one. Expected topics are written out by hand in
 * AskedTopics and compared with the window's own list.
 */
#include "app/CHelpWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The topics the sheet and its menus ask for.
const QStringList AskedTopics = {"contents", "ultima1", "ultima2",     "ultima3", "ultima4",
                                 "ultima5",  "keys",    "finding",     "backups", "undo",
                                 "limits",   "json",    "command-line"};

// Every link of the page shown, as written.
QStringList Links(const QTextDocument& page) {
    // Walks the text blocks and their fragments, since formatting changes inside one link split it
    // into several fragments with the same address. The contains check keeps such a link from
    // being listed twice.
    QStringList links;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (const QTextCharFormat format = fragment.fragment().charFormat();
                format.isAnchor() && !format.anchorHref().isEmpty() &&
                !links.contains(format.anchorHref()))
                links << format.anchorHref();
    return links;
}

// QUrl gives schemes in lower case, so plain comparison is enough. The link must be resolved
// against its page first: a relative one has no scheme of its own.
bool IsExternal(const QUrl& url) {
    return QStringList{"http", "https", "mailto"}.contains(url.scheme());
}

class CHelpWindowTest : public ::testing::Test {
protected:
    // Instance() is null when the test has already closed the window, and deleting null does
    // nothing.
    void TearDown() override { delete CHelpWindow::Instance(); }

    // Waits until the window is on screen, because the focus and visibility checks depend on it.
    // The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    CHelpWindow* Show(const QString& topic) {
        CHelpWindow* window = CHelpWindow::ShowTopic(nullptr, topic);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    // Clears the field by select-all and Backspace, then types one key at a time, so the window
    // sees each prefix as it grows. With empty words the field is just left empty.
    static void TypeSearch(CHelpWindow* window, const QString& words) {
        QLineEdit* field = window->SearchField();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, words);
    }
};

TEST_F(CHelpWindowTest, EveryTopicOpensAPageWithATitle) {
    for (const QString& topic : AskedTopics) {
        CHelpWindow* window = Show(topic);
        EXPECT_EQ(window->CurrentTopic(), topic);
        const QString title = window->Text()->documentTitle();
        EXPECT_FALSE(title.isEmpty()) << topic.toStdString();
        EXPECT_GT(window->Text()->toPlainText().trimmed().size(), 200) << topic.toStdString();
        // The contents point at the topic shown, by its title, and so does the window.
        ASSERT_NE(window->Contents()->currentItem(), nullptr) << topic.toStdString();
        EXPECT_EQ(window->Contents()->currentItem()->text(), title);
        EXPECT_TRUE(window->windowTitle().contains(title)) << topic.toStdString();
    }
    // Compared as sets, so order is free, but a topic missing from either side fails.
    EXPECT_EQ(QSet<QString>(CHelpWindow::Topics().begin(), CHelpWindow::Topics().end()),
              QSet<QString>(AskedTopics.begin(), AskedTopics.end()));
}

TEST_F(CHelpWindowTest, AnUnknownTopicShowsTheStartTopic) {
    // Near misses of a real topic: "Ultima3" differs in case, and the last two are paths or file
    // names where a bare topic name is wanted.
    for (const QString topic : {"", "ultima6", "Ultima3", "../ultima3", "ultima3.html"}) {
        CHelpWindow* window = Show(topic);
        EXPECT_EQ(window->CurrentTopic(), "contents") << topic.toStdString();
        EXPECT_EQ(window->Contents()->currentRow(), 0);
    }
    EXPECT_EQ(CHelpWindow::StartTopic(), "contents");
}

TEST_F(CHelpWindowTest, EveryLinkBetweenTopicsOpensABuiltInPage) {
    // Topics linked directly from the start topic. The final loop skips the first entry of
    // Topics(), which relies on the start topic heading that list.
    QSet<QString> reached;
    for (const QString& topic : CHelpWindow::Topics()) {
        CHelpWindow* window = Show(topic);
        const QUrl page = window->Text()->source();
        // Collected before any link is followed, because following one replaces the document being
        // read.
        const QStringList links = Links(*window->Text()->document());
        for (const QString& link : links) {
            const QUrl target = page.resolved(QUrl(link));
            if (IsExternal(target))
                continue;
            // The path leaves out any fragment and the base name drops the extension: a link such
            // as ultima3.html#map would give ultima3.
            const QString linked = QFileInfo(target.path()).completeBaseName();
            EXPECT_TRUE(CHelpWindow::Topics().contains(linked))
                << topic.toStdString() << ": " << link.toStdString();
            // Followed as a click follows it.
            emit window->Text()->anchorClicked(QUrl(link));
            EXPECT_EQ(window->CurrentTopic(), linked)
                << topic.toStdString() << ": " << link.toStdString();
            // Goes back to the page under test, so that the next relative link is followed from
            // the page it was written on.
            window->OpenTopic(topic);
            if (topic == CHelpWindow::StartTopic())
                reached.insert(linked);
        }
    }
    // The start topic leads to every other.
    for (const QString& topic : CHelpWindow::Topics().mid(1))
        EXPECT_TRUE(reached.contains(topic)) << topic.toStdString();
}

TEST_F(CHelpWindowTest, SearchListsTheTopicsHoldingEveryWordTyped) {
    struct Case {
        const char* Words;
        QStringList Listed;
    };
    // The order matters: the checks after the loop read the state left by the last case, the
    // search that finds nothing.
    const Case cases[] = {
        {"sosaria", {"ultima3"}},                // a word only that topic holds
        {"ROSTER boat", {"ultima3"}},            // both words, in any case
        {"shrine food", {"ultima3", "ultima5"}}, // every topic holding both
        {"", CHelpWindow::Topics()},             // no search: every topic
        {"xyzzy", {}},                           // no topic
    };
    // Starts on a topic that none of the narrowing searches lists first, so the page has to
    // change.
    CHelpWindow* window = Show("keys");
    for (const Case& c : cases) {
        TypeSearch(window, c.Words);
        EXPECT_EQ(window->ListedTopics(), c.Listed) << c.Words;
        EXPECT_EQ(window->SearchResult()->isVisible(), *c.Words != 0) << c.Words;
        // With no topic listed, or with the whole list back, there is no first match to look at.
        if (c.Listed.isEmpty() || c.Listed.size() == CHelpWindow::Topics().size())
            continue;
        // The first topic found is shown, its first word found selected and every one marked.
        EXPECT_EQ(window->CurrentTopic(), c.Listed.first()) << c.Words;
        const QString selected = window->Text()->textCursor().selectedText();
        const QStringList words = QString(c.Words).split(' ');
        // The selection is text from the page, so its case may differ from what was typed, as with
        // "ROSTER".
        EXPECT_TRUE(words.contains(selected, Qt::CaseInsensitive)) << c.Words;
        // At least one mark per word: "shrine food" needs two or more.
        EXPECT_GE(window->Text()->extraSelections().size(), words.size()) << c.Words;
    }
    EXPECT_TRUE(window->Text()->extraSelections().isEmpty());
    EXPECT_TRUE(window->SearchResult()->text().contains("xyzzy"));
}

TEST_F(CHelpWindowTest, ATopicAskedForIsListedWhateverWasSearchedFor) {
    CHelpWindow* window = Show("ultima1");
    // Narrows the list until json is no longer in it, so showing json has to clear the search to
    // give it a row.
    TypeSearch(window, "sosaria");
    ASSERT_EQ(window->CurrentTopic(), "ultima3");
    EXPECT_EQ(CHelpWindow::ShowTopic(nullptr, "json"), window);
    EXPECT_EQ(window->CurrentTopic(), "json");
    EXPECT_TRUE(window->SearchField()->text().isEmpty());
    EXPECT_EQ(window->ListedTopics(), CHelpWindow::Topics());
    EXPECT_EQ(window->Contents()->currentItem()->text(), window->Text()->documentTitle());
}

TEST_F(CHelpWindowTest, TheKeysReachTheSearchTheTopicsAndTheWayOut) {
    CHelpWindow* window = Show("contents");
    // Puts the focus outside the search field first, so that Ctrl+F has to move it.
    window->Text()->setFocus();
    QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->SearchField());

    // A topic picked in the contents is shown; back and forward retrace the topics shown.
    window->Contents()->setFocus();
    QTest::keyClick(window->Contents(), Qt::Key_Down);
    EXPECT_EQ(window->CurrentTopic(), CHelpWindow::Topics()[1]);
    QTest::keyClick(window->Contents(), Qt::Key_Down);
    EXPECT_EQ(window->CurrentTopic(), CHelpWindow::Topics()[2]);
    // The history is now contents, Topics()[1], Topics()[2], so one step back lands on row 1 and
    // the contents list must follow.
    QTest::keyClick(window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(window->CurrentTopic(), CHelpWindow::Topics()[1]);
    EXPECT_EQ(window->Contents()->currentRow(), 1);
    QTest::keyClick(window, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(window->CurrentTopic(), CHelpWindow::Topics()[2]);

    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // Closing only posts the deletion, so it is carried out here. From then on the window pointer
    // is dangling and only Instance() may be asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CHelpWindow::Instance(), nullptr);
}

TEST_F(CHelpWindowTest, EveryControlHasANameForScreenReaders) {
    CHelpWindow* window = Show("ultima3");
    // A control may get its name from a label whose buddy it is, instead of an accessible name of
    // its own.
    QSet<const QWidget*> labelled;
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            labelled.insert(label->buddy());
    int controls = 0;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisible())
            continue;
        ++controls;
        EXPECT_TRUE(!control->accessibleName().isEmpty() || labelled.contains(control))
            << control->metaObject()->className();
    }
    // Keeps the loop from passing because it found nothing to check.
    EXPECT_GE(controls, 3);
    // Checked apart, since the loop skips hidden widgets and this one is hidden while no search is
    // typed.
    EXPECT_FALSE(window->SearchResult()->accessibleName().isEmpty());
}

} // namespace
