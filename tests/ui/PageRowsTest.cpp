// The rows a page states each field in once, and the start-up check that makes a wrong page
// impossible: every page of every game is sound, and each mistake a newcomer could make while
// adding a row is named.
#include "pages/PageRows.h"
#include "app/GameTable.h"
#include "formats/CodeList.h"
#include "formats/FieldWalk.h"
#include "pages/CEditorPage.h"
#include "pages/ItemList.h"
#include "platform/TemplateBuilders.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// Binds the rows of a small page to a nine-byte record by field name and checks what PageRows
// makes of them. The first test spoils a fresh page in one way at a time and looks for the exact
// message. The next two move values through a FieldMapping: Refresh fills the rows' members from
// the record and Commit stores them, while a flag box writes its bit without a commit. The last
// test leaves this sample and looks at the real pages of the game table. Rows, items and record
// live in one Page, which must outlive the PageRows built on it.
struct Hero {
    std::array<char, 4> Name{};
    quint8 Class = 0;
    quint8 Flags = 0;
    quint8 Level = 0;
    std::array<quint8, 2> Counts{};
};

// Static because it is handed out by reference, and the walk passes on the function itself rather
// than a list.
const CodeList& Classes() {
    static const CodeList list{{0, "Bard"}, {1, "Mage"}};
    return list;
}

// A name's position is its bit: brave is bit 0 and wise bit 1. Bits 2 to 7 have no name here.
const QStringList& FlagNames() {
    static const QStringList names{"brave", "wise"};
    return names;
}

struct HeroLayout {
    // The sum of the fields: 4 bytes of name, three single bytes and 2 counts. A field added to
    // the walk has to raise it.
    static constexpr qsizetype Size = 9;
    // One walk both lists the fields for PageRows and writes the bytes the mapping test compares,
    // so a name, offset or limit is stated once. The names given to Party and Picked below must
    // match these letter for letter.
    template <class Io, class Record> static constexpr void Walk(Io& io, Record& r) {
        io.At(0).Name("name", r.Name);
        io.At(4).Byte("class", r.Class).Codes(Classes);
        io.At(5).Byte("flags", r.Flags).Bits(FlagNames);
        io.At(6).Byte("level", r.Level).Range(1, 99);
        // Both counts share a name and differ by index, so i = 1 lies at byte 8. The row gives the
        // name alone; the entry picked in Items supplies the index.
        for (int i = 0; i < 2; ++i)
            io.At(7 + i).Byte({"counts", i}, r.Counts[i]);
    }
};

// Numbers run on from 100, which makes Level 103 and Count 105. The expected messages quote them,
// so inserting a name in the middle changes those texts.
enum : int { Name = 100, Class, Brave, Level, Store, Count };
// Has no row, so its number is given to PageRows separately; without that, its place in Order
// would look like a mistake.
constexpr int Status = 1;

using namespace TemplateBuilders;

// A sound set of rows, one of each kind, and its exchange order.
struct Page {
    // Declared before Rows because the Store and Count rows are built from it.
    ItemList Items{Store, Count, {"Rope", "Lamp"}, 0, "Rope"};
    std::vector<PageRow> Rows;
    // Brave is absent because nothing is exchanged with a check box; one case below adds it to get
    // that message.
    QList<int> Order = {Name, Class, Level, Store, Count, Status};

    Page() {
        Rows.push_back(
            Bound(NameEdit(Name, 40, 10, 40, 4), Party("name")).Labelled(Text("Name", 10, 10, 30)));
        Rows.push_back(Bound(DropList(Class, 40, 24, 40, {"Bard", "Mage"}), Party("class"))
                           .Labelled(Text("Class", 10, 24, 30)));
        Rows.push_back(Bound(CheckBox(Brave, "Brave", 10, 38, 40), Party("flags")).Bit(0));
        Rows.push_back(
            Bound(Edit(Level, 40, 52, 20), Party("level")).Labelled(Text("Level", 10, 52, 30)));
        Rows.push_back(Picker(DropList(Store, 40, 66, 40, Items.Names), Items).Named("Store"));
        Rows.push_back(Bound(Edit(Count, 90, 66, 20), Picked("counts", Items)).Named("Count"));
    }

    // Builds the PageRows anew on each call, so it judges Rows and Order as a case has left them.
    QStringList Problems() {
        return PageRows(Rows, Order, FieldWalk::List<HeroLayout>(Record), Status,
                        PageRows::LeavePolicy::Numbers)
            .Problems();
    }

    Hero Record;
};

// The id must have a row, as the search result is dereferenced directly. The reference points into
// the vector, so a push_back may invalidate it.
PageRow& RowOf(Page& page, int id) {
    return *std::find_if(page.Rows.begin(), page.Rows.end(),
                         [id](const PageRow& row) { return row.Control.Id == id; });
}

TEST(PageRows, EachMistakeInAPagesRowsIsNamed) {
    // The unspoiled page has to be sound first, or a message found below might not come from the
    // case's own change.
    ASSERT_EQ(Page().Problems(), QStringList());
    const struct {
        const char* What;
        std::function<void(Page&)> Spoil;
        const char* Expected;
    } cases[] = {
        {"a field the record does not have",
         [](Page& p) { RowOf(p, Level).Field = Party("levle"); },
         "The control 103 shows levle, which the record does not have."},
        {"a row left out of the exchange order", [](Page& p) { p.Order.removeAll(Level); },
         "The control 103 is 0 times in the exchange order, not once."},
        {"a row in the exchange order twice", [](Page& p) { p.Order << Class; },
         "The control 101 is 2 times in the exchange order, not once."},
        {"the order names a control no row has", [](Page& p) { p.Order << 999; },
         "The exchange order names 999, which has no row."},
        {"a check box put in the exchange order", [](Page& p) { p.Order << Brave; },
         "The control 102 is in the exchange order, but nothing is exchanged with it."},
        {"a control with neither label nor name",
         [](Page& p) { RowOf(p, Count).Control.AccessibleName.clear(); },
         "The control 105 has neither a label nor an accessible name."},
        {"a list of the page's own without a name",
         [](Page& p) { p.Rows.push_back(DropList(200, 10, 90, 40, {"a"})); },
         "The control 200 has neither a label nor an accessible name."},
        {"two rows of one control",
         [](Page& p) { p.Rows.push_back(Bound(Edit(Level, 0, 0, 9), Party("level")).Named("x")); },
         "The control 103 has two rows."},
        {"a code shown in an edit",
         [](Page& p) { RowOf(p, Class).Control = Edit(Class, 40, 24, 40); },
         "The control 101 cannot show class with its kind of control."},
        {"a number shown in a list",
         [](Page& p) { RowOf(p, Level).Control = DropList(Level, 40, 52, 20, {}); },
         "The control 103 cannot show level with its kind of control."},
        {"a box of a flags byte without its bit", [](Page& p) { RowOf(p, Brave).BitIndex = {}; },
         "The control 102 cannot show flags with its kind of control."},
    };
    for (const auto& c : cases) {
        Page page;
        c.Spoil(page);
        // Asks only that the message is among the problems, since one change can cause several:
        // list 200, for example, is missing from Order too.
        EXPECT_TRUE(page.Problems().contains(c.Expected))
            << c.What << ": " << page.Problems().join(" | ").toStdString();
    }
}

// What the rows derive reaches the record: a number in its field's range, a code by its name,
// a count of the entry picked, a bit, a name, and nothing else changes.
TEST(PageRows, TheExchangeAndMappingTheyDeriveWriteEachFieldWhereTheWalkHasIt) {
    Page page;
    // Flags starts with bit 6 set, which no row shows, so that losing a neighbouring bit would be
    // noticed.
    page.Record = {{'A', 'n', 'n', 0}, 0, 0x40, 5, {3, 4}};
    PageRows rows(page.Rows, page.Order, FieldWalk::List<HeroLayout>(page.Record), Status,
                  PageRows::LeavePolicy::Numbers);
    FieldMapping mapping;
    rows.DeclareMapping(mapping);
    mapping.Refresh();
    EXPECT_EQ(rows.Find(Name).Text, "Ann");
    EXPECT_EQ(rows.Find(Class).Text, "Bard");
    EXPECT_EQ(rows.Find(Level).Unsigned, 5u);
    EXPECT_EQ(rows.Find(Count).Unsigned, 3u);

    rows.Find(Name).Text = "Bo";
    rows.Find(Class).Text = "Mage";
    rows.Find(Level).Unsigned = 42;
    // Moves the pick after the rows were built and refreshed. The 9 must therefore go to
    // Counts[1], while Counts[0] keeps its 3.
    page.Items.Index = 1;
    rows.Find(Count).Unsigned = 9;
    mapping.Commit();
    // The page's only flag box. It turns 0x40 into 0x41 in the record itself, with no commit after
    // it.
    rows.FlagBoxes().front().Set(true);
    const QByteArray bytes = FieldWalk::Write<HeroLayout>(page.Record);
    // The length is spelled out because the name's padding zeros would otherwise end the text
    // after "Bo". 0x2A is level 42.
    EXPECT_EQ(bytes, QByteArray("Bo\0\0\x01\x41\x2A\x03\x09", 9));

    // Under the Numbers policy the two number edits are validated when left, but the code list is
    // not.
    EXPECT_TRUE(rows.ValidatesOnLeave().contains(Level));
    EXPECT_TRUE(rows.ValidatesOnLeave().contains(Count));
    EXPECT_FALSE(rows.ValidatesOnLeave().contains(Class));
    EXPECT_TRUE(rows.ChecksFileOnEnter().contains(Class));
    EXPECT_TRUE(rows.ChecksFileOnEnter().contains(Store));
    EXPECT_FALSE(rows.ChecksFileOnEnter().contains(Brave));
}

// A read-only row shows its field and has no store: whatever its member comes to hold, a
// commit writes nothing, and the next refresh shows the record's value again.
TEST(PageRows, AReadOnlyRowShowsItsFieldAndStoresNothing) {
    Page page;
    page.Record.Level = 5;
    // Only Control is replaced; the row keeps its field and label, so the page remains sound.
    RowOf(page, Level).Control = ReadOnlyEdit(Level, 40, 52, 20);
    PageRows rows(page.Rows, page.Order, FieldWalk::List<HeroLayout>(page.Record), Status,
                  PageRows::LeavePolicy::Numbers);
    ASSERT_EQ(rows.Problems(), QStringList());
    FieldMapping mapping;
    rows.DeclareMapping(mapping);
    mapping.Refresh();
    EXPECT_EQ(rows.Find(Level).Unsigned, 5u);

    rows.Find(Level).Unsigned = 42;
    mapping.Commit();
    EXPECT_EQ(page.Record.Level, 5);
    mapping.Refresh();
    EXPECT_EQ(rows.Find(Level).Unsigned, 5u);
}

// Every page of every game builds (a page whose rows were wrong would end the program here),
// and every control a player can reach tells a screen reader what it is.
TEST(PageRows, EveryControlOfEveryPageIsNamedForScreenReaders) {
    for (const GameTable::Game& game : GameTable::Games()) {
        const std::unique_ptr<CEditorPage> page(game.MakePage());
        page->EnsureBuilt();
        // Direct children only, so parts inside a control, such as the line edit within an
        // editable combo box, are not asked for names of their own.
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
                !qobject_cast<QAbstractButton*>(control))
                continue;
            // One of three sources is enough: an accessible name, a label whose buddy is the
            // control, or a button's own text.
            bool labelled = !control->accessibleName().isEmpty();
            for (const QLabel* label : page->findChildren<QLabel*>())
                labelled = labelled || label->buddy() == control;
            if (const auto* button = qobject_cast<QAbstractButton*>(control))
                labelled = labelled || !button->text().isEmpty();
            EXPECT_TRUE(labelled) << game.Title.toStdString() << ": "
                                  << control->objectName().toStdString();
        }
    }
}

} // namespace
