/*
 * Checks a clickable link by what it paints and what a click on it does. Colours and underlines
 * are read from the pixels of a grabbed image, with the real mouse cursor moved on and off the
 * link. Opened addresses go to a handler object in place of the mail program, and message boxes
 * are recorded by ScriptedDialogs, so a click reaches nothing outside the test. The cursor and the
 * mail handler are shared by the whole process, so each Host moves the cursor away first and the
 * catcher unregisters itself.
 */
#include "app/CHyperLink.h"
#include "support/ScriptedDialogs.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Stands in for the mail program: takes the addresses handed to it.
class MailCatcher : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its name, so Open has to stay a slot of a class with Q_OBJECT, under
    // exactly this name.
    MailCatcher() { QDesktopServices::setUrlHandler("mailto", this, "Open"); }
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler("mailto"); }

    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

// A link that cannot be opened, failing with the shell's code.
class FailingLink : public CHyperLink {
public:
    FailingLink(int code, QWidget* parent) : CHyperLink("Our players", parent), Code(code) {}
    // Replaces just the opening: the click, the message and the visited state still run through
    // CHyperLink's own code.
    int OpenTarget(const QString&) override { return Code; }

private:
    int Code;
};

// In screen coordinates, outside the Host window, which starts at (200, 200).
const QPoint Away(5, 5);

// A shown window holding one link, away from the mouse.
struct Host {
    explicit Host(const QString& text) {
        // Done before the window appears, so that the link does not start out hovered.
        QCursor::setPos(Away);
        Window.setGeometry(200, 200, 300, 100);
        Link = new CHyperLink(text, &Window);
        Link->setGeometry(20, 20, 150, 30);
        Link->SetTarget("mailto:team@example.org");
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Owns the link as its parent, so Link is valid only as long as the Host.
    QWidget Window;
    CHyperLink* Link = nullptr;
};

// An underline is a row of pixels in one colour, not the ground's, across the text.
std::optional<QColor> UnderlineColour(CHyperLink& link) {
    // One fixed pixel format, so that pixels can be compared as plain numbers.
    const QImage image = link.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int textWidth = QFontMetrics(link.font()).horizontalAdvance(link.text());
    // The corner pixel counts as background, so nothing of the text may be painted there.
    const QRgb ground = image.pixel(0, 0);
    // Searches from the bottom up, so the underline is met before the rows of the letters above
    // it.
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb first = image.pixel(0, y);
        if (first == ground)
            continue;
        int run = 0;
        while (run < image.width() && image.pixel(run, y) == first)
            ++run;
        // Allows a line slightly shorter than the text: for a width of 95, a run of 85 is enough.
        // Rows through letters are broken by gaps and fall short.
        if (run >= textWidth * 9 / 10)
            return QColor(first);
    }
    return std::nullopt;
}

// A null point, which is also (0, 0), means the centre of the link.
void Hover(CHyperLink& link, QPoint at = {}) {
    QTest::mouseMove(&link, at.isNull() ? link.rect().center() : at);
}

// The link notices leaving on its own timer, within a tick or two.
bool WaitForColour(CHyperLink& link, const QColor& colour) {
    // Grabs the link afresh at each poll. Without an underline the result is empty and equals no
    // colour, so the wait goes on.
    return QTest::qWaitFor([&] { return UnderlineColour(link) == colour; }, 1000);
}

TEST(CHyperLink, ColourFollowsTheMouseAndVisits) {
    const ScriptedDialogs dialogs;
    const MailCatcher mail;
    Host host("The Tarnwick team");
    CHyperLink& link = *host.Link;
    // Underlined at all times, so that the colour can be read with the mouse away too.
    link.SetUnderlineMode(1);

    EXPECT_EQ(UnderlineColour(link), link.LinkColour);
    Hover(link);
    EXPECT_EQ(UnderlineColour(link), link.HoverColour);
    QCursor::setPos(Away);
    EXPECT_TRUE(WaitForColour(link, link.LinkColour));

    Hover(link);
    QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());
    EXPECT_EQ(mail.Opened, QList<QUrl>{QUrl("mailto:team@example.org")});
    EXPECT_TRUE(link.IsVisited());
    // The mouse is still over the link, yet the visited colour shows until the next move.
    EXPECT_EQ(UnderlineColour(link), link.VisitedColour);
    EXPECT_TRUE(dialogs.Messages.isEmpty());

    // Three pixels aside, so that the mouse really moves and the hover colour returns.
    Hover(link, link.rect().center() + QPoint(3, 0));
    EXPECT_EQ(UnderlineColour(link), link.HoverColour);
    QCursor::setPos(Away);
    EXPECT_TRUE(WaitForColour(link, link.VisitedColour));
}

TEST(CHyperLink, UnderlineModes) {
    struct Row {
        int Mode;
        bool Hovered;
        bool Underlined;
    };
    // Mode -1 underlines under the mouse only, 0 never and 1 always.
    const Row rows[] = {
        {-1, false, false}, {-1, true, true}, {0, false, false},
        {0, true, false},   {1, false, true}, {1, true, true},
    };
    for (const Row& row : rows) {
        Host host("The Tarnwick team");
        CHyperLink& link = *host.Link;
        link.SetUnderlineMode(row.Mode);
        if (row.Hovered)
            Hover(link);
        EXPECT_EQ(UnderlineColour(link).has_value(), row.Underlined)
            << "mode " << row.Mode << (row.Hovered ? ", hovered" : "");
    }
}

TEST(CHyperLink, FailedOpenBeepsAndExplainsTheCode) {
    struct Row {
        int Code;
        const char* Text;
    };
    // The last two rows are codes without a text of their own, which must show the number, sign
    // included.
    const Row rows[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred. "},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE "
             "transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {1, "Unknown Error (1) occurred."},
        {-1, "Unknown Error (-1) occurred."},
    };
    for (const Row& row : rows) {
        // New for each row, so that the count of messages covers this click alone.
        const ScriptedDialogs dialogs;
        QWidget window;
        // Declared after its parent, so it is destroyed first and the window does not delete it
        // again.
        FailingLink link(row.Code, &window);
        window.show();

        QTest::mouseClick(&link, Qt::LeftButton);

        ASSERT_EQ(dialogs.Messages.size(), 1) << "code " << row.Code;
        EXPECT_EQ(dialogs.Messages[0].Text, QString("Unable to open hyperlink:\n\n") + row.Text);
        EXPECT_EQ(dialogs.Messages[0].Icon, MessageIcon::Exclamation);
        EXPECT_FALSE(link.IsVisited());
    }
}

TEST(CHyperLink, NewTargetRefitsTheLinkToItsTextAndBecomesTheTip) {
    struct Row {
        Qt::Alignment Align;
        // The edge that must stay in place when the link shrinks, or null when its centre must.
        int (QRect::*Kept)() const;
    };
    const Row rows[] = {
        {Qt::AlignLeft | Qt::AlignTop, &QRect::left},
        {Qt::AlignRight | Qt::AlignTop, &QRect::right},
        {Qt::AlignHCenter | Qt::AlignVCenter, nullptr},
    };
    for (const Row& row : rows) {
        QWidget window;
        CHyperLink link("Our players", &window);
        link.setAlignment(row.Align);
        // Much larger than the text. Its left edge is 40 and its right edge 239, since
        // QRect::right() is left + width - 1.
        const QRect before(40, 30, 200, 40);
        link.setGeometry(before);

        link.SetTarget("mailto:testers@example.org");

        // Measured with the underline on, the font the link is expected to size itself by.
        QFont underlined = link.font();
        underlined.setUnderline(true);
        const QFontMetrics metrics(underlined);
        EXPECT_EQ(link.size(), QSize(metrics.horizontalAdvance("Our players"), metrics.height()));
        if (row.Kept)
            EXPECT_EQ((link.geometry().*row.Kept)(), (before.*row.Kept)());
        else {
            // Centres are whole pixels, so going from a width of 200 to an odd one can shift the
            // centre by one.
            const QPoint moved = link.geometry().center() - before.center();
            EXPECT_TRUE(std::abs(moved.x()) <= 1 && std::abs(moved.y()) <= 1);
        }
        EXPECT_EQ(link.text(), "Our players");
        EXPECT_EQ(link.toolTip(), "mailto:testers@example.org");
    }
}

} // namespace

#include "CHyperLinkTest.moc"
