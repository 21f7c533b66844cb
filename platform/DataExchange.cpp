/*
 * Moves values between a page's members and its controls by walking one declared list of fields.
 * On the way in, Exchange takes the control's text, scans and range-checks a number, and stores it
 * or returns the message to show; on the way out, Show writes the member back. UntouchedText and
 * RejectedText link the two directions: they tell a number that was merely displayed, which may
 * lie outside its range, from one the user typed and the range refused. Fields must be declared
 * and controls attached first, since a field without a control is passed over.
 */
#include "platform/DataExchange.h"

#include "formats/NameRule.h"
#include "platform/StepInput.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

const int ScannedCharacters = 63; // what the C library's exchange buffer holds

// These are the blanks of the C library's isspace in its default locale; a no-break space is not
// among them, so it ends the scan.
bool IsBlank(QChar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QString NotANumberMessage(bool isSigned) {
    return isSigned ? QStringLiteral("Please enter an integer.")
                    : QStringLiteral("Please enter a positive integer.");
}

// The limits come in as 64 bits so that both the quint32 and the qint32 ranges print unchanged.
QString RangeMessage(qint64 min, qint64 max) {
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max);
}

QString ControlText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    // Any other kind of control reads as empty text, which a number field then refuses as no
    // number.
    return {};
}

// A read-only or disabled control is the record's to show, not the player's to change: what
// reaches it some other way, such as through the accessibility interface, is not taken.
bool TakesValues(const QWidget* control) {
    // Qt also reports a control as disabled while a parent widget is, so disabling a group keeps
    // every field in it from being read.
    if (!control->isEnabled())
        return false;
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    return !edit || !edit->isReadOnly();
}

// A text that is a number and nothing else, as a number: what a step may start from. A number
// too large for any field saturates, and the range then holds it at its end.
std::optional<qint64> WholeNumber(const QString& text) {
    // The scan alone would take "12abc" as 12; the pattern refuses it, so a step never overwrites
    // text the user has yet to correct.
    static const QRegularExpression number(QStringLiteral("^[ \\t]*[+-]?[0-9]+[ \\t]*$"));
    const ScannedNumber scanned = ScanNumber(text);
    if (!number.match(text).hasMatch() || !scanned.HasNumber)
        return std::nullopt;
    // Capping at the largest qint64 before the cast keeps the negation below from overflowing.
    const qint64 magnitude =
        qint64(std::min<quint64>(scanned.Magnitude, std::numeric_limits<qint64>::max()));
    return scanned.Negative ? -magnitude : magnitude;
}

void SetControlText(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // Setting a line edit's text moves its cursor to the end and drops its selection and undo
        // history, so an edit that already holds the text is left alone.
        if (edit->text() != text)
            edit->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    }
}

} // namespace

ScannedNumber ScanNumber(const QString& fullText) {
    // The cut comes before the blanks are skipped, so they use up the 63 characters too.
    const QString text = fullText.left(ScannedCharacters);
    ScannedNumber result;
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // No blank may follow the sign: "- 5" gives no number, just as a lone "-" does.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.Negative = text[i] == '-';
        ++i;
    }
    const quint64 saturated = std::numeric_limits<quint64>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        result.HasNumber = true;
        const quint64 digit = text[i].unicode() - '0';
        // The test runs before multiplying, so nothing wraps: 1844674407370955161 followed by 5
        // gives exactly the largest quint64, followed by 6 it saturates. Once saturated, further
        // digits leave it so.
        result.Magnitude =
            result.Magnitude > (saturated - digit) / 10 ? saturated : result.Magnitude * 10 + digit;
    }
    return result;
}

bool SelectComboByPrefix(QComboBox* combo, const QString& text) {
    // An entry that is the text itself comes first: "In Zu" must not show as "In Zu Grav".
    if (const int exact = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        exact >= 0) {
        combo->setCurrentIndex(exact);
        return true;
    }
    // The first match in list order wins, so the order of the entries matters where several share
    // a prefix.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Keeps the member's address, as the declarations below do, so the member must stay in place for
// as long as values are exchanged.
void DataExchange::Unsigned(int id, quint32& member, quint32 min, quint32 max) {
    Fields.push_back({id, UnsignedField{&member, min, max}});
}

void DataExchange::Signed(int id, qint32& member, qint32 min, qint32 max) {
    Fields.push_back({id, SignedField{&member, min, max}});
}

void DataExchange::Text(int id, QString& member) {
    Fields.push_back({id, TextField{&member}});
}

void DataExchange::Name(int id, QString& member) {
    Fields.push_back({id, NameField{&member}});
}

void DataExchange::Combo(int id, QString& member) {
    Fields.push_back({id, ComboField{&member}});
}

std::optional<DataExchange::Failure> DataExchange::Exchange(const Field& field,
                                                            RejectedValue rejected) {
    QWidget* control = Controls.value(field.Id);
    if (!control || !TakesValues(control))
        return std::nullopt;
    const QString text = ControlText(control);
    if (const auto* number = std::get_if<UnsignedField>(&field.Binding)) {
        const ScannedNumber scanned = ScanNumber(text);
        // A text with no number, or one too large for the member, returns before anything is
        // stored or noted as rejected; the member keeps its value.
        if (!scanned.HasNumber)
            return Failure{field.Id, NotANumberMessage(false)};
        // Beyond 32 bits nothing would be stored faithfully, so it counts as out of range.
        if (scanned.Magnitude > std::numeric_limits<quint32>::max())
            return Failure{field.Id, RangeMessage(number->Min, number->Max)};
        // A minus sign wraps as the C library's unsigned conversion does (-5 gives 4294967291).
        const quint32 value = scanned.Negative ? quint32(0u - quint32(scanned.Magnitude))
                                               : quint32(scanned.Magnitude);
        // With a range of 1 to 99 and a file value of 150, "150" passes while it is the text last
        // shown, but a typed "120" fails. Keep then stores 120 for the next display, whereas Drop
        // leaves 150 in the member.
        const bool inRange =
            (value >= number->Min && value <= number->Max) || IsUntouched(field.Id, text);
        if (inRange || rejected == RejectedValue::Keep)
            *number->Member = value;
        if (!inRange)
            return Reject(field.Id, text, RangeMessage(number->Min, number->Max));
    } else if (const auto* number = std::get_if<SignedField>(&field.Binding)) {
        const ScannedNumber scanned = ScanNumber(text);
        if (!scanned.HasNumber)
            return Failure{field.Id, NotANumberMessage(true)};
        // The negative side reaches one further: -2147483648 fits a qint32, 2147483648 does not.
        const quint64 limit = scanned.Negative ? quint64(std::numeric_limits<qint32>::max()) + 1
                                               : quint64(std::numeric_limits<qint32>::max());
        if (scanned.Magnitude > limit)
            return Failure{field.Id, RangeMessage(number->Min, number->Max)};
        // Negating in 64 bits matters for -2147483648, whose magnitude a qint32 cannot hold.
        const qint64 value =
            scanned.Negative ? -qint64(scanned.Magnitude) : qint64(scanned.Magnitude);
        const bool inRange =
            (value >= number->Min && value <= number->Max) || IsUntouched(field.Id, text);
        if (inRange || rejected == RejectedValue::Keep)
            *number->Member = qint32(value);
        if (!inRange)
            return Reject(field.Id, text, RangeMessage(number->Min, number->Max));
    } else if (const auto* plain = std::get_if<TextField>(&field.Binding)) {
        *plain->Member = text;
    } else if (const auto* name = std::get_if<NameField>(&field.Binding)) {
        // The edit's own limit already holds the length.
        if (const QString problem = NameRule::Problem(text, *name->Member, 0); !problem.isEmpty())
            return Failure{field.Id, problem};
        *name->Member = text;
    } else if (const auto* combo = std::get_if<ComboField>(&field.Binding)) {
        *combo->Member = text;
    }
    return std::nullopt;
}

std::optional<DataExchange::Failure> DataExchange::FromControls() {
    for (const Field& field : Fields)
        if (auto failure = Exchange(field, RejectedValue::Keep))
            return failure;
    return std::nullopt;
}

// Failures are dropped without a message, yet a range refusal is still noted in RejectedText; the
// next ToControls clears that note when it shows the member's differing value.
void DataExchange::FromControlsWherePossible() {
    for (const Field& field : Fields)
        Exchange(field, RejectedValue::Drop);
}

// Compares texts, not values: "0150" typed over a shown "150" counts as changed and is
// range-checked.
bool DataExchange::IsUntouched(int id, const QString& text) const {
    const auto shown = UntouchedText.constFind(id);
    return shown != UntouchedText.cend() && *shown == text;
}

DataExchange::Failure DataExchange::Reject(int id, const QString& text, const QString& message) {
    RejectedText.insert(id, text);
    return {id, message};
}

// Needed before ToControls shows a newly read file. If 120 was refused earlier and the file really
// holds 120, the old note would make it pass for a typed value, and its range would stop the save.
void DataExchange::ForgetRejectedValues() {
    RejectedText.clear();
}

// Every display settles anew whether the number counts as untouched, so the next Exchange knows
// whether to check its range.
void DataExchange::ShowNumber(int id, QWidget* control, const QString& text) {
    SetControlText(control, text);
    // A value the user typed and the range refused is not the file's, even when shown again.
    if (RejectedText.value(id) != text) {
        UntouchedText.insert(id, text);
        RejectedText.remove(id);
    } else {
        // The note in RejectedText stays, so showing a refused 120 a second time does not turn it
        // into an accepted value.
        UntouchedText.remove(id);
    }
}

void DataExchange::Show(const Field& field) {
    QWidget* control = Controls.value(field.Id);
    if (!control)
        return;
    if (const auto* number = std::get_if<UnsignedField>(&field.Binding)) {
        ShowNumber(field.Id, control, QString::number(*number->Member));
    } else if (const auto* number = std::get_if<SignedField>(&field.Binding)) {
        ShowNumber(field.Id, control, QString::number(*number->Member));
    } else if (const auto* plain = std::get_if<TextField>(&field.Binding)) {
        SetControlText(control, *plain->Member);
    } else if (const auto* name = std::get_if<NameField>(&field.Binding)) {
        SetControlText(control, *name->Member);
    } else if (const auto* comboField = std::get_if<ComboField>(&field.Binding)) {
        // Stale unknown codes are removed from the end backwards, because each removal shifts the
        // entries after it.
        auto* combo = qobject_cast<QComboBox*>(control);
        if (!combo)
            return;
        const QString& text = *comboField->Member;
        // Only the code of the file now open may stand in the list as unknown.
        for (int i = combo->count() - 1; i >= 0; --i)
            if (IsUnknownCodeText(combo->itemText(i)) && combo->itemText(i) != text)
                combo->removeItem(i);
        // An unknown code gets an entry of its own, so reading the combo back returns the same
        // text; other text that matches nothing leaves the selection as it was.
        if (!SelectComboByPrefix(combo, text) && IsUnknownCodeText(text)) {
            combo->addItem(text);
            combo->setCurrentIndex(combo->count() - 1);
        }
        // Noted last, since the removals and the addition above can change the index.
        ShownComboIndex.insert(field.Id, combo->currentIndex());
    }
}

void DataExchange::ToControls() {
    for (const Field& field : Fields)
        Show(field);
}

// Works from the text on show, not the member, so typing not yet committed counts. It returns the
// new text and changes neither control nor member.
std::optional<QString> DataExchange::Stepped(int id, qint64 steps) const {
    QWidget* control = Controls.value(id);
    const auto field =
        std::find_if(Fields.begin(), Fields.end(), [id](const Field& f) { return f.Id == id; });
    if (!control || !TakesValues(control) || field == Fields.end())
        return std::nullopt;
    // 64 bits hold both kinds of range, up to 4294967295 and down to -2147483648.
    qint64 min = 0, max = 0;
    if (const auto* number = std::get_if<UnsignedField>(&field->Binding)) {
        min = number->Min;
        max = number->Max;
    } else if (const auto* number = std::get_if<SignedField>(&field->Binding)) {
        min = number->Min;
        max = number->Max;
    } else {
        return std::nullopt;
    }
    const std::optional<qint64> value = WholeNumber(ControlText(control));
    if (!value)
        return std::nullopt;
    return QString::number(StepWithin(*value, steps, min, max));
}

void DataExchange::RestoreCombo(int id) {
    auto* combo = qobject_cast<QComboBox*>(Controls.value(id));
    if (!combo)
        return;
    // A combo never shown has no noted index and keeps its current entry. The index holds as long
    // as the list has not changed since ToControls.
    combo->setCurrentIndex(ShownComboIndex.value(id, combo->currentIndex()));
    // The member follows the control, or it would keep the choice just taken back.
    for (const Field& field : Fields)
        if (const auto* comboField = std::get_if<ComboField>(&field.Binding);
            comboField && field.Id == id)
            *comboField->Member = combo->currentText();
}
