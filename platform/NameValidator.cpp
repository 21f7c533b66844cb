#include "platform/NameValidator.h"

#include "formats/NameRule.h"

#include <QLineEdit>

NameValidator::NameValidator(QLineEdit* edit) : QValidator(edit) {
    // A text set by the program is not validated; what it brings may stay.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        Inherited.clear();
        for (QChar c : text)
            if (!NameRule::IsAllowed(c))
                Inherited += c;
    });
}

QValidator::State NameValidator::validate(QString& input, int&) const {
    for (QChar c : input)
        if (!NameRule::IsAllowed(c) && !Inherited.contains(c))
            return Invalid;
    return Acceptable;
}
