#include "pages/CFindSavesDlg.h"

#include "pages/CEditorPage.h"
#include "pages/SavedGameFinder.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString SizeText(const FoundSavedGame& found) {
    return found.SizeFits ? QStringLiteral("%1 bytes").arg(found.Size)
                          : QStringLiteral("%1 bytes, not a saved game's size").arg(found.Size);
}

// Short, for its column; the row's tip and its text for screen readers say the rest.
QString CopyText(const FoundSavedGame& found) {
    switch (found.Reading) {
    case FoundSavedGame::Copy::GameReads:
        return QStringLiteral("Read by the game");
    case FoundSavedGame::Copy::GameReadsAnother:
        return QStringLiteral("Not read by the game");
    case FoundSavedGame::Copy::Unknown:
        break;
    }
    return {};
}

QString CopyNote(const FoundSavedGame& found) {
    if (found.Reading != FoundSavedGame::Copy::GameReadsAnother)
        return CopyText(found);
    return QStringLiteral("Not read: the game reads %1")
        .arg(QDir::toNativeSeparators(found.ReadInstead));
}

} // namespace

CFindSavesDlg::CFindSavesDlg(CEditorPage& page, SavedGameKind kind, QList<SearchPlace> places,
                             QWidget* parent)
    : QDialog(parent), Page(page), Title(kind.Title) {
    setWindowTitle(QStringLiteral("Find Saved Games of %1").arg(Title));

    auto* caption =
        new QLabel(QStringLiteral("&Saved games found, the copy the game reads first:"), this);
    List = new QTreeWidget(this);
    // The long folder last, so the rest is seen without scrolling.
    List->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Game reads"),
                           QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("Size"),
                           QStringLiteral("Folder")});
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setAllColumnsShowFocus(true);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setAccessibleName(QStringLiteral("Saved games found"));
    List->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A path too long even so keeps both its ends.
    List->setTextElideMode(Qt::ElideMiddle);
    caption->setBuddy(List);

    StateLine = new QLabel(QStringLiteral("Searching..."), this);
    StateLine->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    Open = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    Open->setAccessibleDescription(QStringLiteral("Open the chosen saved game in the tab"));
    Open->setDefault(true);
    Open->setEnabled(false);
    buttons->addButton(QDialogButtonBox::Close);
    connect(Open, &QPushButton::clicked, this, &CFindSavesDlg::OnOpen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter reaches the default button through the list; a double click is the list's own.
    connect(List, &QTreeWidget::itemDoubleClicked, this, &CFindSavesDlg::OnOpen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(List);
    layout->addWidget(StateLine);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 96);

    // A child: closing the dialog stops the search and waits for it.
    Finder = new SavedGameFinder(std::move(kind), std::move(places), this);
    connect(Finder, &QThread::finished, this, &CFindSavesDlg::OnFound);
    Finder->start();
    List->setFocus();
}

void CFindSavesDlg::OnFound() {
    Searching = false;
    Found = Finder->Found();
    const QLocale locale;
    for (const FoundSavedGame& found : Found) {
        const QFileInfo file(found.Path);
        auto* item =
            new QTreeWidgetItem(List, {file.fileName(), CopyText(found), found.PlayerName,
                                       locale.toString(found.Modified, QLocale::ShortFormat),
                                       SizeText(found), QDir::toNativeSeparators(file.path())});
        const QString note = CopyNote(found);
        for (int column = 0; column < item->columnCount(); ++column)
            item->setToolTip(column, note);
        // A screen reader reads the row as one line: say all of it.
        item->setData(
            0, Qt::AccessibleTextRole,
            QStringList{QDir::toNativeSeparators(found.Path), found.PlayerName, note}.join(", "));
    }
    if (!Found.isEmpty())
        List->setCurrentItem(List->topLevelItem(0));
    // Room for whole folders, as far as the screen allows.
    List->header()->resizeSections(QHeaderView::ResizeToContents);
    const QMargins margins = layout()->contentsMargins();
    const int wanted = List->header()->length() + 2 * List->frameWidth() + margins.left() +
                       margins.right() + List->verticalScrollBar()->sizeHint().width();
    if (const QScreen* shown = screen())
        resize(qMin(qMax(wanted, width()), shown->availableGeometry().width()), height());
    Open->setEnabled(!Found.isEmpty());
    StateLine->setText(
        Found.isEmpty()
            ? QStringLiteral("No saved game of %1 was found.").arg(Title)
            : QStringLiteral("%1 saved games of %2 found.").arg(Found.size()).arg(Title));
}

void CFindSavesDlg::OnOpen() {
    const int row = List->indexOfTopLevelItem(List->currentItem());
    if (row < 0 || row >= Found.size())
        return;
    // The page's status line tells how it went, and which copy the game reads.
    Page.OpenPath(Found[row].Path);
    accept();
}
