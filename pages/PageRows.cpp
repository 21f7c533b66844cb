/*
 * Turns a page's rows into template, exchange, mapping and check boxes by looking their field
 * paths up in the record's listing. A value passes through two bindings: DeclareExchange ties a
 * control to its row's Text, Signed or Unsigned, and DeclareMapping ties that same member to the
 * record field. What is fixed when declaring (meaning, range, signedness) comes from FieldFirst,
 * while each read or store asks FieldNow, so a new pick or listing needs no rebinding. The
 * bindings hold addresses of the rows and of this object, so neither may move afterwards. The
 * declaring methods take for granted what Problems checks, such as a field and a row for each
 * exchanged id.
 */
#include "pages/PageRows.h"

#include "formats/CodeList.h"
#include "formats/FieldEncodings.h"
#include "pages/FieldMapping.h"
#include "pages/ItemList.h"
#include "platform/DataExchange.h"

#include <QRegularExpression>

namespace {

bool IsEdit(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::NameEdit ||
           kind == ControlKind::ReadOnlyEdit;
}

QString RowName(const PageRow& row) {
    return QStringLiteral("The control %1").arg(row.Control.Id);
}

// "characters[2].strength" as the pattern of the rows that can show it: "characters[].strength".
QString ShapeOf(const QString& name) {
    // Static, so the expression is compiled once: shapes are computed for each field on every
    // refresh. It needs a digit, so a name already holding "[]" is left as it is.
    static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
    return QString(name).replace(index, QStringLiteral("[]"));
}

// A row's own words. An accessible name says which part of a field a control shows after a
// comma ("Latitude, first letter"): the field is what comes before it.
QString RowWords(const PageRow& row) {
    if (row.Control.Kind == ControlKind::CheckBox)
        return PageRows::PlainText(row.Control.Text);
    // The accessible name goes before the label, because two controls may share a field and differ
    // only after the comma. A name without a comma is taken whole.
    if (!row.Control.AccessibleName.isEmpty())
        return row.Control.AccessibleName.section(',', 0, 0);
    return row.Label ? PageRows::PlainText(row.Label->Text) : QString();
}

} // namespace

PageRows::PageRows(std::vector<PageRow> rows, QList<int> order, RecordFields fields, int statusId,
                   LeavePolicy leave)
    : Rows(std::move(rows)), Order(std::move(order)), StatusId(statusId) {
    // Has to come before the loop: IsNumber looks the rows' fields up in the listing. The two sets
    // built below are not rebuilt by a later UseFields.
    UseFields(std::move(fields));
    for (const PageRow& row : Rows) {
        // A read-only edit is in neither set unless its row asks for validation, and then it may
        // join both.
        const bool readOnly = row.IsReadOnly() && !row.ValidatesOnLeave.value_or(false);
        if (row.What == PageRow::Role::Decoration || row.Control.Kind == ControlKind::CheckBox ||
            readOnly)
            continue;
        if (row.ChecksFileOnEnter)
            Enter.insert(row.Control.Id);
        // The policy is only the default. Under Numbers a list of codes is left out and a number
        // edit is in; a row's own ValidatesOnLeave overrides either.
        const bool byDefault = leave == LeavePolicy::Everything || IsNumber(row);
        if (row.ValidatesOnLeave.value_or(byDefault))
            Leave.insert(row.Control.Id);
    }
}

// Replaces the listing and both indexes together, since the indexes hold positions in it. A
// RecordField pointer obtained earlier must not be used after this call, which is why the bindings
// look their field up by name each time.
void PageRows::UseFields(RecordFields fields) {
    Fields = std::move(fields);
    FieldIndex.clear();
    FirstOfShape.clear();
    for (qsizetype i = 0; i < qsizetype(Fields.size()); ++i) {
        const QString& name = Fields[size_t(i)].Name;
        FieldIndex.insert(name, i);
        const QString shape = ShapeOf(name);
        // The first field of a shape stays: with "characters[0].strength" at 5 and
        // "characters[1].strength" at 40, "characters[].strength" leads to 5.
        if (!FirstOfShape.contains(shape))
            FirstOfShape.insert(shape, i);
    }
}

const RecordField* PageRows::FieldNamed(const QString& name) const {
    // -1 marks an absent name, as 0 is the position of the first field.
    const qsizetype index = FieldIndex.value(name, -1);
    return index < 0 ? nullptr : &Fields[size_t(index)];
}

// Resolves the path at the time of the call, so the answer changes with what the path picks. Null
// is an ordinary result here: callers have to expect a field the open file lacks.
const RecordField* PageRows::FieldNow(const PageRow& row) const {
    return FieldNamed(row.Field.Resolve());
}

// Stands for all the fields a row can show, whatever is picked at the moment. It serves questions
// that must have one answer for the row, such as the kind of exchange or the range.
const RecordField* PageRows::FieldFirst(const PageRow& row) const {
    // A store the file keeps from a later code than 0 stands by the first code it keeps.
    qsizetype index = FieldIndex.value(row.Field.First(), -1);
    if (index < 0)
        index = FirstOfShape.value(row.Field.Pattern, -1);
    return index < 0 ? nullptr : &Fields[size_t(index)];
}

// Both fields are computed from the number shown, not one from the other, as each has its own
// scale: with scales 10 and 1, a shown 12 is stored as 120 and 12. The row's field must exist,
// which the mapping tests before calling; a missing copy is skipped. The 64-bit parameter holds
// the whole range of Signed and of Unsigned.
void PageRows::StoreNumber(const PageRow& row, qint64 shown) const {
    const RecordField* field = FieldNow(row);
    field->Store(shown * field->Scale);
    if (const RecordField* copy = row.Copy.IsEmpty() ? nullptr : FieldNamed(row.Copy.Resolve()))
        copy->Store(shown * copy->Scale);
}

// False also for a row whose field the listing lacks, so the constructor can ask it of any row.
bool PageRows::IsNumber(const PageRow& row) const {
    const RecordField* field = row.What == PageRow::Role::Field ? FieldFirst(row) : nullptr;
    return field && field->Meaning == FieldMeaning::Number;
}

// DeclareExchange and DeclareMapping both decide by this. They must agree, or the control would
// fill one of Signed and Unsigned while the record was stored from the other.
bool PageRows::IsSigned(const PageRow& row) const {
    return row.ExchangedSigned || FieldFirst(row)->Min < 0;
}

bool PageRows::IsExchanged(const PageRow& row) const {
    switch (row.What) {
    case PageRow::Role::Decoration:
    case PageRow::Role::Characters:
        return false;
    case PageRow::Role::Field:
        // Check boxes reach the record through FlagBoxes and have no value waiting in the row.
        return row.Control.Kind != ControlKind::CheckBox;
    case PageRow::Role::ItemPick:
    case PageRow::Role::GoTo:
    case PageRow::Role::PageOwn:
        return true;
    }
    return false;
}

// Goes through all rows and collects every finding instead of stopping at the first, so a page can
// be put right in one go.
QStringList PageRows::Problems() const {
    QStringList problems;
    QSet<int> ids;
    for (const PageRow& row : Rows) {
        const bool interactive = row.Control.Id > 0 && !IsBackground(row.Control.Kind) &&
                                 row.Control.Kind != ControlKind::Label;
        // Group boxes and labels need no further check. A decoration with an interactive kind of
        // control goes on, so that it is at least held to a unique id and a name.
        if (row.What == PageRow::Role::Decoration && !interactive)
            continue;
        const QString name = RowName(row);
        if (ids.contains(row.Control.Id))
            problems << name + " has two rows.";
        ids.insert(row.Control.Id);
        const bool namedByText = row.Control.Kind == ControlKind::CheckBox ||
                                 row.Control.Kind == ControlKind::PushButton ||
                                 row.Control.Kind == ControlKind::DefPushButton;
        const bool named = row.Label || !row.Control.AccessibleName.isEmpty() ||
                           (namedByText && !row.Control.Text.isEmpty());
        if (!named)
            problems << name + " has neither a label nor an accessible name.";
        const qsizetype inOrder = Order.count(row.Control.Id);
        // An exchanged control left out of the order would never get its value, and one named
        // twice would be exchanged twice.
        if (IsExchanged(row) && inOrder != 1)
            problems << QStringLiteral("%1 is %2 times in the exchange order, not once.")
                            .arg(name)
                            .arg(inOrder);
        if (!IsExchanged(row) && inOrder != 0)
            problems << name + " is in the exchange order, but nothing is exchanged with it.";
        if (row.What == PageRow::Role::ItemPick && !row.Items)
            problems << name + " picks from no item list.";
        if (row.What != PageRow::Role::Field)
            continue;
        const RecordField* field = FieldFirst(row);
        if (!field) {
            problems << QStringLiteral("%1 shows %2, which the record does not have.")
                            .arg(name, row.Field.First());
            // The checks below read the field, so the row ends here.
            continue;
        }
        const ControlKind kind = row.Control.Kind;
        bool fits = false;
        switch (field->Meaning) {
        case FieldMeaning::Number:
        case FieldMeaning::Letters:
        case FieldMeaning::Text:
            fits = IsEdit(kind);
            break;
        case FieldMeaning::Code:
            fits = IsCombo(kind);
            break;
        case FieldMeaning::Bits:
            // One bit needs to know which, while a whole byte must not have a bit: FlagBoxes tells
            // the two apart by BitIndex alone.
            fits = kind == ControlKind::CheckBox && row.BitIndex;
            break;
        case FieldMeaning::YesNo:
            fits = kind == ControlKind::CheckBox && !row.BitIndex;
            break;
        // No kind of control fits raw bytes, so a row bound to them is reported.
        case FieldMeaning::Bytes:
            break;
        }
        if (!fits)
            problems << QStringLiteral("%1 cannot show %2 with its kind of control.")
                            .arg(name, field->Name);
        // The range lets the player type a value; the encoding has to have room for each of them.
        if (field->Min < field->EncodingMin || field->Max > field->EncodingMax)
            problems << QStringLiteral("%1 takes a range %2 cannot hold.").arg(name, field->Name);
        if (row.Copy.IsEmpty())
            continue;
        const RecordField* copy = FieldNamed(row.Copy.First());
        if (!copy)
            problems << QStringLiteral("%1 keeps a copy in %2, which the record does not have.")
                            .arg(name, row.Copy.First());
        else if (copy->Min > field->Min || copy->Max < field->Max)
            problems << QStringLiteral("%1 takes a range its copy %2 cannot hold.")
                            .arg(name, copy->Name);
    }
    // The status line is exempt because the framework holds it and it has no row. It may be
    // missing from the order, but not be there twice.
    for (int id : Order)
        if (id != StatusId && !ids.contains(id))
            problems << QStringLiteral("The exchange order names %1, which has no row.").arg(id);
    if (Order.count(StatusId) > 1)
        problems << QStringLiteral("The exchange order names the status line twice.");
    return problems;
}

std::vector<ControlSpec> PageRows::Template() const {
    std::vector<ControlSpec> controls;
    for (const PageRow& row : Rows) {
        // The label goes directly before its control, so the pair stays together in template
        // order.
        if (row.Label)
            controls.push_back(*row.Label);
        controls.push_back(row.Control);
    }
    return controls;
}

// Follows Order, not the order of the rows, which serves the template. The references handed over
// point into the rows, or to the item list's own text, so these must outlive the exchange.
void PageRows::DeclareExchange(DataExchange& dx, QString& status, QString& goTo) {
    for (int id : Order) {
        if (id == StatusId) {
            dx.Text(id, status);
            continue;
        }
        PageRow* row = &Find(id);
        switch (row->What) {
        case PageRow::Role::ItemPick:
            dx.Combo(id, row->Items->Text);
            break;
        case PageRow::Role::GoTo:
            dx.Combo(id, goTo);
            break;
        case PageRow::Role::PageOwn:
            // A list and an edit share the row's Text; only the way it is exchanged differs.
            if (IsCombo(row->Control.Kind))
                dx.Combo(id, row->Text);
            else
                dx.Text(id, row->Text);
            break;
        case PageRow::Role::Field: {
            // The range comes from FieldFirst, so it does not depend on the current pick or on
            // whether the open file has the picked entry.
            const RecordField& field = *FieldFirst(*row);
            if (field.Meaning == FieldMeaning::Code)
                dx.Combo(id, row->Text);
            else if (field.Meaning == FieldMeaning::Text)
                dx.Name(id, row->Text);
            else if (field.Meaning == FieldMeaning::Letters)
                dx.Text(id, row->Text);
            else if (IsSigned(*row))
                dx.Signed(id, row->Signed, qint32(field.Min), qint32(field.Max));
            else
                dx.Unsigned(id, row->Unsigned, quint32(field.Min), quint32(field.Max));
            break;
        }
        case PageRow::Role::Decoration:
        case PageRow::Role::Characters:
            break;
        }
    }
}

void PageRows::DeclareMapping(FieldMapping& map) {
    for (PageRow& row : Rows) {
        if (!IsExchanged(row) || row.What != PageRow::Role::Field)
            continue;
        // The lambdas take the row's address by value, as they are called after this loop has
        // moved on.
        const PageRow* at = &row;
        // Looks the field up at each call. It dereferences the result, so it may run only behind
        // the FieldNow test that bind puts around show and store.
        const auto field = [this, at]() -> const RecordField& { return *FieldNow(*at); };
        // A field the open file lacks shows as nothing and takes nothing; a read-only row
        // has no store at all.
        const auto bind = [this, at, &map](auto& member, auto show, auto store) {
            using Shown = std::remove_cvref_t<decltype(member)>;
            // Without a field the member gets its type's empty value: 0 for a number, an empty
            // text otherwise.
            const auto shown = [this, at, show] { return FieldNow(*at) ? Shown(show()) : Shown(); };
            if (at->IsReadOnly())
                map.Show(member, shown);
            else
                map.Bind(member, shown, [this, at, store](auto& value) {
                    if (FieldNow(*at))
                        store(value);
                });
        };
        switch (FieldFirst(row)->Meaning) {
        case FieldMeaning::Code:
            bind(
                row.Text, [field] { return field().Codes->TextFor(int(field().Stored())); },
                [field](const QString& text) {
                    // A text that matches none of the field's codes stores nothing, and the record
                    // keeps its code.
                    if (int code = 0; field().Codes->CodeFor(text, code))
                        field().Store(code);
                });
            break;
        case FieldMeaning::Text:
            bind(
                row.Text, [field] { return field().Text(); },
                [field](const QString& text) { field().SetText(text); });
            break;
        case FieldMeaning::Letters: {
            const NibbleLetters::Nibble nibble = row.Nibble;
            bind(
                row.Text,
                [field, nibble] { return NibbleLetters::Letter(quint8(field().Stored()), nibble); },
                [field, nibble](QString& text) {
                    // Changes the passed text itself, so the letter is kept in upper case. The
                    // number is the same either way: "c" is 0x22 from 'A' and "C" is 0x02, and
                    // only the low four bits count.
                    text = text.toUpper();
                    // Reads the byte again at the moment of storing, because two rows can share
                    // it. From 0x00, "B" as the high letter gives 0x10, and "C" as the low one
                    // then gives 0x12; an older byte would undo the first letter.
                    field().Store(
                        NibbleLetters::WithLetter(quint8(field().Stored()), nibble, text));
                });
            break;
        }
        default:
            // Numbers end up here, in the member that DeclareExchange chose by the same test.
            if (IsSigned(row))
                bind(
                    row.Signed, [field] { return qint32(field().Shown()); },
                    [this, at](qint32 value) { StoreNumber(*at, value); });
            else
                bind(
                    row.Unsigned, [field] { return quint32(field().Shown()); },
                    [this, at](quint32 value) { StoreNumber(*at, value); });
            break;
        }
    }
}

// Each box reads and writes the record directly, with no value held in the row, so a click takes
// effect without an exchange.
std::vector<FlagBox> PageRows::FlagBoxes() {
    std::vector<FlagBox> boxes;
    for (const PageRow& row : Rows) {
        if (row.What != PageRow::Role::Field || row.Control.Kind != ControlKind::CheckBox)
            continue;
        const PageRow* at = &row;
        const auto field = [this, at]() -> const RecordField& { return *FieldNow(*at); };
        // The function is copied into both lambdas and called on each use, so a box whose bit a
        // list picks follows the list.
        if (const std::function<int()> bit = row.BitIndex) {
            boxes.push_back({row.Control.Id,
                             [field, bit] { return TestFlagBit(quint8(field().Stored()), bit()); },
                             [field, bit](bool on) {
                                 // Starts from the stored byte, so that the other boxes' bits in
                                 // it are kept.
                                 quint8 byte = quint8(field().Stored());
                                 SetFlagBit(byte, bit(), on ? 1 : 0);
                                 field().Store(byte);
                             }});
        } else {
            // Held when not zero; a click writes 0xFF or 0x00.
            boxes.push_back({row.Control.Id, [field] { return field().Stored() != 0; },
                             [field](bool on) { field().Store(on ? 0xFF : 0x00); }});
        }
    }
    return boxes;
}

std::vector<ItemList*> PageRows::ItemLists() const {
    std::vector<ItemList*> lists;
    for (const PageRow& row : Rows)
        if (row.What == PageRow::Role::ItemPick)
            lists.push_back(row.Items);
    return lists;
}

QList<int> PageRows::CommittingLists() const {
    QList<int> ids;
    for (const PageRow& row : Rows)
        if (row.CommitsOnPick)
            ids << row.Control.Id;
    return ids;
}

// The id must belong to a row, as there is no result for an unknown one. The reference stays good
// for as long as the rows do.
PageRow& PageRows::Find(int id) {
    return *std::find_if(Rows.begin(), Rows.end(),
                         [id](const PageRow& row) { return row.Control.Id == id; });
}

QString PageRows::Words(const FieldLeaf& leaf) const {
    const QString shape = ShapeOf(leaf.Field->Name);
    const PageRow* picksBit = nullptr;
    for (const PageRow& row : Rows) {
        if (row.Field.Pattern != shape && row.Copy.Pattern != shape)
            continue;
        // An empty FixedBit differs from every bit, so a box whose bit a list picks also lands
        // here. It is only remembered: a later row with exactly this bit fixed still wins.
        if (leaf.Bit >= 0 && row.FixedBit != leaf.Bit) {
            if (!row.FixedBit && row.BitIndex)
                picksBit = &row;
            continue;
        }
        const QString words = RowWords(row);
        const QString& item = leaf.Field->ItemName;
        return item.isEmpty() ? words : QStringLiteral("%1 (%2)").arg(words, item);
    }
    // The last part of the leaf's path names the bit: a box "Rune of" and a path ending in
    // ".honesty" give "Rune of honesty".
    if (picksBit)
        return RowWords(*picksBit) + ' ' + leaf.Path.section('.', -1);
    return {};
}

// Goes from the field to a control that shows its shape, and from there to the picker whose
// QuantityId is that control. A field shown without a picker, such as a character's strength,
// gives nullptr.
ItemList* PageRows::ListShowing(const RecordField& field) const {
    const QString shape = ShapeOf(field.Name);
    for (const PageRow& quantity : Rows) {
        if (quantity.What != PageRow::Role::Field || quantity.Field.Pattern != shape)
            continue;
        for (const PageRow& picker : Rows)
            if (picker.What == PageRow::Role::ItemPick &&
                picker.Items->QuantityId == quantity.Control.Id)
                return picker.Items;
    }
    return nullptr;
}

// Only a plain Edit counts: a read-only edit shows a number nobody can type. A field that is
// merely a row's copy does not count either, unlike in Words.
bool PageRows::EditsNumber(const FieldLeaf& leaf) const {
    if (leaf.Bit >= 0 || leaf.Field->Meaning != FieldMeaning::Number)
        return false;
    const QString shape = ShapeOf(leaf.Field->Name);
    return std::any_of(Rows.begin(), Rows.end(), [&shape](const PageRow& row) {
        return row.What == PageRow::Role::Field && row.Field.Pattern == shape &&
               row.Control.Kind == ControlKind::Edit;
    });
}

QString PageRows::PlainText(QString text) {
    text.remove('&');
    // A loop, as a label can end in both: "Name: " loses the space first and then the colon.
    while (text.endsWith(':') || text.endsWith(' '))
        text.chop(1);
    return text;
}
