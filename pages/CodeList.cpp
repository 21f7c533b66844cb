#include "pages/CodeList.h"

#include "platform/DataExchange.h"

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
