#include "platform/NameValidator.h"

#include <QLineEdit>

namespace {

bool IsPrintableAscii(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

} // namespace

NameValidator::NameValidator(QLineEdit* edit) : QValidator(edit) {
    // A text set by the program is not validated; what it brings may stay.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        Inherited.clear();
        for (QChar c : text)
            if (!IsPrintableAscii(c))
                Inherited += c;
    });
}

QValidator::State NameValidator::validate(QString& input, int&) const {
    for (QChar c : input)
        if (!IsPrintableAscii(c) && !Inherited.contains(c))
            return Invalid;
    return Acceptable;
}
