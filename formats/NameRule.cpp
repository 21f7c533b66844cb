/*
 * Decides which characters a name may hold and words the refusal for the player. Problem builds on
 * Refused, which tests each character with IsAllowed and then against the kept name.
 */
#include "formats/NameRule.h"

namespace NameRule {

bool IsAllowed(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

QString Refused(const QString& text, const QString& kept) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Kept characters pass only up to 0xFF, the range of one Latin-1 byte.
        if (IsAllowed(text[i]) || (text[i].unicode() <= 0xFF && kept.contains(text[i])))
            continue;
        return text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
    }
    return {};
}

QString Problem(const QString& text, const QString& kept, int maxLength) {
    if (const QString refused = Refused(text, kept); !refused.isEmpty())
        return QStringLiteral("Please enter a name the game can store: %1 is not one of its "
                              "letters.")
            .arg(refused);
    // A maxLength of zero or less means no limit is checked.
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
