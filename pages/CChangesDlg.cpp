#include "pages/CChangesDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A list under its heading, named for a screen reader.
QListWidget* AddList(QVBoxLayout* layout, QLabel* heading, const QString& name) {
    auto* list = new QListWidget(heading->parentWidget());
    // A long line wraps rather than hiding its end behind a scroll bar.
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setAccessibleName(name);
    heading->setWordWrap(true);
    heading->setBuddy(list);
    layout->addWidget(heading);
    layout->addWidget(list);
    return list;
}

// The lines, the first one current; the description, read with the list's name, is its heading.
void ShowIn(QListWidget* list, const QLabel* heading, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
    list->setAccessibleDescription(heading->text());
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

} // namespace

CChangesDlg::CChangesDlg(const QString& fileName, const QStringList& changes,
                         const QStringList& warnings, QWidget* parent)
    : QDialog(parent), FileName(fileName) {
    setWindowTitle(QStringLiteral("Changes"));
    auto* layout = new QVBoxLayout(this);
    HeadingLine = new QLabel(this);
    Lines = AddList(layout, HeadingLine, QStringLiteral("Changes not saved"));
    // Several lines may be taken back at once.
    Lines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WarningHeading = new QLabel(
        QStringLiteral("Values the game itself will not take as they are (Save writes them "
                       "all the same):"),
        this);
    WarningLines = AddList(layout, WarningHeading, QStringLiteral("Warnings"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    Revert = buttons->addButton(QStringLiteral("&Revert Selected"), QDialogButtonBox::ActionRole);
    Revert->setAccessibleName(QStringLiteral("Revert Selected"));
    Revert->setAccessibleDescription(
        QStringLiteral("Sets the selected fields back to their values in the file"));
    // Enter in the list reverts nothing.
    Revert->setAutoDefault(false);
    connect(Lines, &QListWidget::itemSelectionChanged, this,
            [this] { Revert->setEnabled(!Lines->selectedItems().isEmpty()); });
    connect(Revert, &QPushButton::clicked, this, [this] {
        QStringList selected;
        for (const QListWidgetItem* item : Lines->selectedItems())
            selected << item->text();
        emit RevertRequested(selected);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &CChangesDlg::reject);
    layout->addWidget(buttons);
    ShowLines(changes, warnings);
    // Wide enough for most lines whole, in whatever font the system gives.
    resize(fontMetrics().averageCharWidth() * 90, sizeHint().height());
}

void CChangesDlg::ShowLines(const QStringList& changes, const QStringList& warnings) {
    HeadingLine->setText(
        changes.isEmpty()
            ? QStringLiteral("No changes: %1 holds what the page shows.").arg(FileName)
        : changes.size() == 1
            ? QStringLiteral("1 change not saved to %1:").arg(FileName)
            : QStringLiteral("%1 changes not saved to %2:").arg(changes.size()).arg(FileName));
    ShowIn(Lines, HeadingLine, changes);
    Revert->setEnabled(false);
    ShowIn(WarningLines, WarningHeading, warnings);
    WarningHeading->setVisible(!warnings.isEmpty());
    WarningLines->setVisible(!warnings.isEmpty());
    Lines->setFocus();
}

QListWidget* CChangesDlg::WarningList() const {
    return WarningLines->count() > 0 ? WarningLines : nullptr;
}
