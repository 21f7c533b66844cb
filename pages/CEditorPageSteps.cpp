// Up, Down, Page Up, Page Down and the wheel step a value in its edit. A step changes the text
// as typing would, so the commit on leaving the field makes a run of steps one undo step.
#include "pages/CEditorPage.h"

#include <QLineEdit>

namespace {

// A position letter: 'A' to 'P' stand for 0 to 15.
const int LastLetter = 15;

std::optional<int> LetterValue(const QString& text) {
    const QString letter = text.trimmed().toUpper();
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > QChar('A' + LastLetter))
        return std::nullopt;
    return letter[0].unicode() - 'A';
}

} // namespace

bool CEditorPage::StepValue(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const int steps = edit ? Steps.Of(*edit, *event) : 0;
    // Only the page's own controls step.
    const int id = steps != 0 ? Controls.key(edit, -1) : -1;
    if (id < 0)
        return false;
    const std::optional<QString> text = SteppedText(*edit, id, steps);
    if (!text)
        return false;
    if (*text != edit->text()) {
        edit->selectAll();
        edit->insert(*text);
    }
    return true;
}

std::optional<QString> CEditorPage::SteppedText(const QLineEdit& edit, int id, int steps) {
    if (std::optional<QString> number = Exchange.Stepped(id, steps))
        return number;
    // A letter of a position is a number too, in its nibble's terms.
    const PageRow& row = Rows->Find(id);
    const RecordField* field = row.What == PageRow::Role::Field
                                   ? FindField(Rows->Listing(), row.Field.Resolve())
                                   : nullptr;
    if (!field || field->Meaning != FieldMeaning::Letters || edit.isReadOnly())
        return std::nullopt;
    const std::optional<int> value = LetterValue(edit.text());
    if (!value)
        return std::nullopt;
    return QString(QChar('A' + int(StepWithin(*value, steps, 0, LastLetter))));
}
