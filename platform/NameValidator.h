#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Lets a name edit take only what the games' own fonts show: printable ASCII, typed or
// pasted. Characters the edit was given from a file are kept while the player edits
// around them, so a name is shown and stored as it is until the player changes it.
class NameValidator final : public QValidator {
    Q_OBJECT

public:
    explicit NameValidator(QLineEdit* edit);

    State validate(QString& input, int& position) const override;

private:
    QString Inherited; // characters outside printable ASCII the text holds now
};
