#pragma once

#include "formats/CodeList.h"

#include <QHash>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

class QComboBox;
class QWidget;

// What a numeric text yields when scanned like the C library's "%u" / "%ld":
// blanks skipped, an optional sign, digits; anything after the digits ignored.
struct ScannedNumber {
    bool HasNumber = false; // false: the text does not start with a number
    bool Negative = false;
    quint64 Magnitude = 0; // saturates; compare with the limits below
};
ScannedNumber ScanNumber(const QString& text);

// Binds page members to controls by id and moves values between them, walking
// the fields in the page's exchange order.
class DataExchange {
public:
    struct Failure {
        int Id = -1;
        QString Message; // the text the user is shown
    };

    // Declaring the exchange list, in order. Every number has a range: the
    // page's own or what its field's encoding can hold.
    void Unsigned(int id, quint32& member, quint32 min, quint32 max);
    void Signed(int id, qint32& member, qint32 min, qint32 max);
    void Text(int id, QString& member); // edits and statics
    // A name the record keeps as Latin-1 bytes: a character it cannot store is refused here,
    // where the value is committed, however it reached the edit.
    void Name(int id, QString& member);
    void Combo(int id, QString& member);

    void Attach(const QHash<int, QWidget*>& controls) { Controls = controls; }

    // Controls into members, stopping at the first field that does not parse or
    // fails its range; the fields before it and the failing member take the new values.
    // A read-only or disabled control is not read: its member keeps what the page put there,
    // and the next ToControls shows that again.
    std::optional<Failure> FromControls();
    // The same, but a field that fails is skipped and keeps its member.
    void FromControlsWherePossible();
    void ToControls();

    // The text a number's edit holds after steps up (down where negative) from the value it
    // shows, held within the field's range; nullopt where the control holds no number the
    // player may change, or a text that is not a whole number, which stays as it is.
    std::optional<QString> Stepped(int id, qint64 steps) const;

    // Puts a combo, and its member, back on the entry it showed after the last ToControls.
    void RestoreCombo(int id);

    // The members now hold what the file holds: none of them is a value the user typed.
    void ForgetRejectedValues();

private:
    struct UnsignedField {
        quint32* Member;
        quint32 Min, Max;
    };
    struct SignedField {
        qint32* Member;
        qint32 Min, Max;
    };
    struct TextField {
        QString* Member;
    };
    struct NameField {
        QString* Member;
    };
    struct ComboField {
        QString* Member;
    };
    struct Field {
        int Id;
        std::variant<UnsignedField, SignedField, TextField, NameField, ComboField> Binding;
    };

    // Whether a number that parses but fails its range still reaches its member.
    enum class RejectedValue { Keep, Drop };
    std::optional<Failure> Exchange(const Field& field, RejectedValue rejected);
    void Show(const Field& field);
    void ShowNumber(int id, QWidget* control, const QString& text);
    // A number still showing what was put there is not range-checked: a file's own value,
    // even one outside the range, must not stop a save.
    bool IsUntouched(int id, const QString& text) const;
    Failure Reject(int id, const QString& text, const QString& message);

    std::vector<Field> Fields;
    QHash<int, QWidget*> Controls;
    QHash<int, int> ShownComboIndex;
    QHash<int, QString> UntouchedText; // a number's text as last shown
    QHash<int, QString> RejectedText;  // a number's text the range refused
};

// Selects the entry equal to text, or else the first entry that begins with text,
// ignoring case; returns false, leaving the selection, when none does.
bool SelectComboByPrefix(QComboBox* combo, const QString& text);
