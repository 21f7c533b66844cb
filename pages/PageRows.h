#pragma once

#include "formats/FieldLeaf.h"
#include "formats/RecordField.h"
#include "pages/FlagBox.h"
#include "pages/PageRow.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <vector>

class DataExchange;
class FieldMapping;

// A page's rows and everything derived from them. The rows live here for as long as the page:
// the exchange binds to what they hold.
class PageRows {
public:
    // Which controls validate the fields when the focus leaves them: the number edits (the
    // design of most pages), or every edit and list that has a field.
    enum class LeavePolicy { Numbers, Everything };

    // fields: the record's listing; order: the exchange order, by control id, which may also
    // name the status line (statusId).
    PageRows(std::vector<PageRow> rows, QList<int> order, RecordFields fields, int statusId,
             LeavePolicy leave);

    // The record's listing anew, after a read that may have changed its shape (a file with
    // more characters, or without the fields some rows show).
    void UseFields(RecordFields fields);

    // The record's listing as of the last refresh.
    const RecordFields& Listing() const { return Fields; }

    // Everything wrong with the rows, one sentence each; empty when the page is sound.
    QStringList Problems() const;

    std::vector<ControlSpec> Template() const;
    // The exchange in the designed order; status and goTo are the members of the status line
    // and the "Go to" list, which the framework holds.
    void DeclareExchange(DataExchange& exchange, QString& status, QString& goTo);
    void DeclareMapping(FieldMapping& mapping);
    std::vector<FlagBox> FlagBoxes();
    std::vector<ItemList*> ItemLists() const;
    QList<int> CommittingLists() const;
    const QSet<int>& ValidatesOnLeave() const { return Leave; }
    const QSet<int>& ChecksFileOnEnter() const { return Enter; }

    // A row by its control's id (for a page's own handlers, such as "Go to").
    PageRow& Find(int id);

    // What the page calls a leaf's field, from the row that shows it: its label, its accessible
    // name or its box's text, with the item of a store ("Weapon quantity (Sling)") or the bit a
    // list picks ("Rune of honesty"). Empty where no row shows the field.
    QString Words(const FieldLeaf& leaf) const;
    // The list that picks which item of a store the page shows, where the field is a count of
    // that store; nullptr otherwise.
    ItemList* ListShowing(const RecordField& field) const;
    // Whether the player can type the leaf's number into one of the rows: what "max" may raise.
    bool EditsNumber(const FieldLeaf& leaf) const;
    // A label's text as words: no mnemonic, no colon.
    static QString PlainText(QString text);

private:
    const RecordField* FieldNamed(const QString& name) const;
    // The field a row shows now, or nullptr when its path names none.
    const RecordField* FieldNow(const PageRow& row) const;
    const RecordField* FieldFirst(const PageRow& row) const;
    bool IsExchanged(const PageRow& row) const;
    bool IsNumber(const PageRow& row) const;
    bool IsSigned(const PageRow& row) const;
    // A number typed into a row, stored in its field and in its copy, if it keeps one.
    void StoreNumber(const PageRow& row, qint64 shown) const;

    std::vector<PageRow> Rows;
    QList<int> Order;
    RecordFields Fields;
    QHash<QString, qsizetype> FieldIndex;
    // By name with every index as "[]": the first field of that shape.
    QHash<QString, qsizetype> FirstOfShape;
    int StatusId;
    QSet<int> Leave;
    QSet<int> Enter;
};
