#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Lets a name edit take, typed or pasted, only what NameRule allows; characters the edit
// was given from a file are kept while the player edits around them. The exchange applies
// the same rule again, to text that reached the edit some other way.
class NameValidator final : public QValidator {
    Q_OBJECT

public:
    explicit NameValidator(QLineEdit* edit);

    State validate(QString& input, int& position) const override;

private:
    QString Inherited; // characters outside printable ASCII the text holds now
};
