#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

// The text shown for a code that has no entry in its list; a combo keeps it, so the code
// survives until the user picks another entry.
QString UnknownCodeText(int code);
bool IsUnknownCodeText(const QString& text);

// The texts a combo shows for the codes of one record field.
class CodeList {
public:
    using Entry = std::pair<int, QString>;

    CodeList(std::initializer_list<Entry> entries) : Entries(entries) {}
    // A table whose positions are the codes, and any entries beyond it.
    explicit CodeList(const QStringList& names, std::initializer_list<Entry> more = {});

    // The entry's text, or "Unknown (0x41)" for a code outside the list.
    QString TextFor(int code) const;
    // The code of an entry (exact, case-sensitive; the last equal entry wins).
    bool CodeFor(const QString& text, int& code) const;
    // The entries' texts in list order, as the combo lists them.
    QStringList Texts() const;

private:
    std::vector<Entry> Entries;
};
