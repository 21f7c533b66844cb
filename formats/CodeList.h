#pragma once

#include <QString>
#include <QStringList>

#include <concepts>
#include <initializer_list>
#include <type_traits>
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

    // A combo member bound to a code field: stored only when the text names an entry, so a
    // code the list does not know stays as read. The list is copied into the binding.
    template <class Mapping, class Field>
    requires(!std::invocable<Field&>) void Bind(Mapping& mapping, QString& member,
                                                Field& field) const {
        Bind(mapping, member, [&field]() -> Field& { return field; });
    }

    // The same for a field found anew each time: fieldRef() returns a reference to it.
    template <class Mapping, std::invocable FieldRef>
    void Bind(Mapping& mapping, QString& member, FieldRef fieldRef) const {
        mapping.Bind(
            member, [list = *this, fieldRef] { return list.TextFor(int(fieldRef())); },
            [list = *this, fieldRef](const QString& text) {
                int code = 0;
                if (list.CodeFor(text, code)) {
                    auto& field = fieldRef();
                    field = std::remove_reference_t<decltype(field)>(code);
                }
            });
    }

private:
    std::vector<Entry> Entries;
};
