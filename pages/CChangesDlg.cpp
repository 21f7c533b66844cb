#include "pages/CChangesDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// A list under its heading, named for a screen reader, its first line current.
QListWidget* AddList(QVBoxLayout* layout, QLabel* heading, const QStringList& lines,
                     const QString& name) {
    auto* list = new QListWidget(heading->parentWidget());
    // A long line wraps rather than hiding its end behind a scroll bar.
    list->setWordWrap(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->addItems(lines);
    list->setAccessibleName(name);
    list->setAccessibleDescription(heading->text());
    list->setCurrentRow(0);
    heading->setWordWrap(true);
    heading->setBuddy(list);
    layout->addWidget(heading);
    layout->addWidget(list);
    return list;
}

} // namespace

CChangesDlg::CChangesDlg(const QString& fileName, const QStringList& changes,
                         const QStringList& warnings, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Changes"));
    const QString heading =
        changes.isEmpty()
            ? QStringLiteral("No changes: %1 holds what the page shows.").arg(fileName)
        : changes.size() == 1
            ? QStringLiteral("1 change not saved to %1:").arg(fileName)
            : QStringLiteral("%1 changes not saved to %2:").arg(changes.size()).arg(fileName);
    auto* layout = new QVBoxLayout(this);
    HeadingLine = new QLabel(heading, this);
    Lines = AddList(layout, HeadingLine, changes, QStringLiteral("Changes not saved"));
    if (!warnings.isEmpty()) {
        auto* warningHeading = new QLabel(
            QStringLiteral("Values the game itself will not take as they are (Save writes them "
                           "all the same):"),
            this);
        WarningLines = AddList(layout, warningHeading, warnings, QStringLiteral("Warnings"));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &CChangesDlg::reject);
    layout->addWidget(buttons);
    // Wide enough for most lines whole, in whatever font the system gives.
    resize(fontMetrics().averageCharWidth() * 90, sizeHint().height());
    Lines->setFocus();
}
