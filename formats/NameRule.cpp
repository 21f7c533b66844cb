#include "formats/NameRule.h"

namespace NameRule {

bool IsAllowed(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

QString Problem(const QString& text, const QString& kept, int maxLength) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsAllowed(text[i]) || (text[i].unicode() <= 0xFF && kept.contains(text[i])))
            continue;
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        return QStringLiteral("Please enter a name the game can store: %1 is not one of its "
                              "letters.")
            .arg(text.mid(i, length));
    }
    if (maxLength > 0 && text.size() > maxLength)
        return QStringLiteral("Please enter a name of at most %1 letters.").arg(maxLength);
    return {};
}

QString Description(int maxLength) {
    return QStringLiteral("Up to %1 letters: A to Z, a to z, digits, spaces and the "
                          "punctuation of a plain keyboard, as the game's font shows them.")
        .arg(maxLength);
}

} // namespace NameRule
