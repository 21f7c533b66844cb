#include "pages/CChangesDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CChangesDlg::CChangesDlg(const QString& fileName, const QStringList& changes, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Changes"));
    const QString heading =
        changes.isEmpty()
            ? QStringLiteral("No changes: %1 holds what the page shows.").arg(fileName)
        : changes.size() == 1
            ? QStringLiteral("1 change not saved to %1:").arg(fileName)
            : QStringLiteral("%1 changes not saved to %2:").arg(changes.size()).arg(fileName);
    HeadingLine = new QLabel(heading, this);
    HeadingLine->setWordWrap(true);
    Lines = new QListWidget(this);
    Lines->addItems(changes);
    Lines->setAccessibleName(QStringLiteral("Changes not saved"));
    Lines->setAccessibleDescription(heading);
    Lines->setCurrentRow(0);
    HeadingLine->setBuddy(Lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CChangesDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HeadingLine);
    layout->addWidget(Lines);
    layout->addWidget(buttons);
    Lines->setFocus();
}
