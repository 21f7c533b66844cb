#include "formats/CodeList.h"

CodeList::CodeList(const QStringList& names, std::initializer_list<Entry> more) {
    for (qsizetype code = 0; code < names.size(); ++code)
        Entries.emplace_back(int(code), names[code]);
    Entries.insert(Entries.end(), more);
}

QString CodeList::TextFor(int code) const {
    for (const auto& [entryCode, text] : Entries)
        if (entryCode == code)
            return text;
    return UnknownCodeText(code);
}

bool CodeList::CodeFor(const QString& text, int& code) const {
    bool found = false;
    for (const auto& [entryCode, entryText] : Entries) {
        if (entryText == text) {
            code = entryCode;
            found = true;
        }
    }
    return found;
}

QStringList CodeList::Texts() const {
    QStringList texts;
    for (const Entry& entry : Entries)
        texts << entry.second;
    return texts;
}

QString UnknownCodeText(int code) {
    return QStringLiteral("Unknown (0x%1)")
        .arg(QString::number(code, 16).toUpper().rightJustified(2, '0'));
}

bool IsUnknownCodeText(const QString& text) {
    return text.startsWith(QStringLiteral("Unknown (0x"));
}
