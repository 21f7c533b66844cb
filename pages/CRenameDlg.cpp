/*
 * Asks for a new name and closes as accepted only once that name passes the checks. OK leads to
 * accept(), which either hands on to QDialog or shows the problem and leaves the dialog open for
 * another try. The caller reads Name() afterwards.
 */
#include "pages/CRenameDlg.h"

#include "formats/NameRule.h"
#include "platform/NameValidator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CRenameDlg::CRenameDlg(const QString& name, int maxLength, QWidget* parent)
    : QDialog(parent), OldName(name), MaxLength(maxLength) {
    setWindowTitle(QStringLiteral("Rename Character"));

    Edit = new QLineEdit(name, this);
    // Qt cuts a longer name to this length and drops any selection, so selectAll() has to come
    // later.
    Edit->setMaxLength(maxLength);
    Edit->setValidator(new NameValidator(Edit));
    Edit->selectAll();
    auto* rule = new QLabel(NameRule::Description(maxLength), this);
    rule->setWordWrap(true);
    Edit->setAccessibleDescription(rule->text());
    ProblemLine = new QLabel(this);
    ProblemLine->setWordWrap(true);
    ProblemLine->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Name:"), Edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRenameDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRenameDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rule);
    layout->addWidget(ProblemLine);
    layout->addWidget(buttons);
}

// Spaces at the ends are kept. After Cancel this still gives the edit's text, so look at the
// dialog's result first.
QString CRenameDlg::Name() const {
    return Edit->text();
}

void CRenameDlg::accept() {
    // The accessibility interface and paste can bring what typing cannot: checked again here.
    QString problem = NameRule::Problem(Edit->text(), OldName, MaxLength);
    // The games take a character without a name for an empty place.
    if (problem.isEmpty() && Edit->text().trimmed().isEmpty())
        problem = QStringLiteral("Please enter a name: without one the game takes the "
                                 "character's place for an empty one.");
    if (problem.isEmpty()) {
        QDialog::accept();
        return;
    }
    // Without QDialog::accept() the dialog stays open; the refused text is selected so that typing
    // replaces it.
    ProblemLine->setText(problem);
    ProblemLine->show();
    Edit->setFocus();
    Edit->selectAll();
}
