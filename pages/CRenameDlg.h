#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for a character's new name within what the record can hold: its length and the
// letters the game shows. A name refused says why in the dialog itself.
class CRenameDlg final : public QDialog {
    Q_OBJECT

public:
    CRenameDlg(const QString& name, int maxLength, QWidget* parent = nullptr);

    QString Name() const;
    QLineEdit* NameEdit() const { return Edit; }
    QLabel* Problem() const { return ProblemLine; }

    void accept() override;

private:
    QString OldName;
    int MaxLength;
    QLineEdit* Edit = nullptr;
    QLabel* ProblemLine = nullptr;
};
