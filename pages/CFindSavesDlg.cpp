#include "pages/CFindSavesDlg.h"

#include "pages/CEditorPage.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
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

CFindSavesDlg::CFindSavesDlg(CEditorPage& page, SavedGameKind kind, SavedGameFinder::Places places,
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

    // Folded: wanted when nothing was found, or not what was expected.
    ShowPlaces = new QToolButton(this);
    ShowPlaces->setText(QStringLiteral("&Places searched"));
    ShowPlaces->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ShowPlaces->setArrowType(Qt::RightArrow);
    ShowPlaces->setCheckable(true);
    ShowPlaces->setAutoRaise(true);
    ShowPlaces->setEnabled(false);
    Places = new QListWidget(this);
    Places->setAccessibleName(QStringLiteral("Places searched"));
    Places->setVisible(false);
    connect(ShowPlaces, &QToolButton::toggled, this, [this](bool shown) {
        ShowPlaces->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
        Places->setVisible(shown);
    });

    auto* buttons = new QDialogButtonBox(this);
    Browse = buttons->addButton(QStringLiteral("&Browse..."), QDialogButtonBox::ActionRole);
    Browse->setAccessibleDescription(QStringLiteral("Choose a saved game to open in the tab"));
    Open = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    Open->setAccessibleDescription(QStringLiteral("Open the chosen saved game in the tab"));
    Open->setDefault(true);
    Open->setEnabled(false);
    Close = buttons->addButton(QDialogButtonBox::Close);
    // The style's icon is drawn for a light palette and vanishes on a dark one; the other
    // buttons have none either.
    Close->setIcon(QIcon());
    connect(Browse, &QPushButton::clicked, this, &CFindSavesDlg::OnBrowse);
    connect(Open, &QPushButton::clicked, this, &CFindSavesDlg::OnOpen);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter reaches the default button through the list; a double click is the list's own.
    connect(List, &QTreeWidget::itemDoubleClicked, this, &CFindSavesDlg::OnOpen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(List);
    layout->addWidget(StateLine);
    layout->addWidget(ShowPlaces, 0, Qt::AlignLeft);
    layout->addWidget(Places);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 96);

    Finder = new SavedGameFinder(std::move(kind), std::move(places));
    connect(Finder, &QThread::finished, this, &CFindSavesDlg::OnFound);
    Finder->start();
    List->setFocus();
}

CFindSavesDlg::~CFindSavesDlg() {
    // A folder that does not answer must not hold the window: the search ends by itself.
    Finder->Abandon();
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

    const QList<SearchPlace>& searched = Finder->Searched();
    for (const SearchPlace& place : searched)
        Places->addItem(QDir::toNativeSeparators(place.Folder));
    ShowPlaces->setEnabled(!searched.isEmpty());
    if (!Found.isEmpty()) {
        StateLine->setText(
            QStringLiteral("%1 saved games of %2 found.").arg(Found.size()).arg(Title));
        return;
    }
    Browse->setDefault(true);
    StateLine->setText(
        searched.isEmpty()
            ? QStringLiteral("No saved game of %1 was found: none of the places where its saved "
                             "games are kept is on this system. Choose Browse... to open one "
                             "from elsewhere.")
                  .arg(Title)
            : QStringLiteral("No saved game of %1 was found in the places where its saved games "
                             "are kept: see Places searched. Choose Browse... to open one from "
                             "elsewhere.")
                  .arg(Title));
}

void CFindSavesDlg::OnOpen() {
    const int row = List->indexOfTopLevelItem(List->currentItem());
    if (row < 0 || row >= Found.size())
        return;
    // The page's status line tells how it went, and which copy the game reads.
    Page.OpenPath(Found[row].Path);
    accept();
}

void CFindSavesDlg::OnBrowse() {
    // Out of the way first: the Open dialog and what it opens are the tab's.
    accept();
    Page.OnOpen();
}
