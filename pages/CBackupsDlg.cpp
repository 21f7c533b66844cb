/*
 * Builds a dialog that lists the kept copies of one saved game and lets the player put one back or
 * show its folder. The constructor settles which file is meant and builds the widgets, then Look
 * gathers the copies through Work and hands them to Fill. Fill keeps the sorted copies in Versions
 * and adds one row for each in the same order, so a row number in List is also an index into
 * Versions. Both button handlers rely on that match. The restore itself, with its question to the
 * player, is left to the page.
 */
#include "pages/CBackupsDlg.h"

#include "pages/CEditorPage.h"
#include "pages/RecentSavedGames.h"
#include "platform/SettingsStore.h"
#include "platform/ShellOpen.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

CBackupsDlg::CBackupsDlg(CEditorPage& page, QWidget* parent)
    : QDialog(parent), Page(page), Store(page.Title()), Target(page.GetSavedGamePath()) {
    // With no file open (one the game broke is refused by Open), the last one saved is
    // the one most likely to need its backups.
    if (Target.isEmpty())
        ReadSetting(page.GetProfile().SavedGamePathValue, Target);
    const QString name = QFileInfo(Target).fileName();
    setWindowTitle(Target.isEmpty() ? QStringLiteral("Backups")
                                    : QStringLiteral("Backups of %1").arg(name));

    auto* caption =
        new QLabel(Target.isEmpty() ? QStringLiteral("No saved game is open in this tab.")
                                    : QStringLiteral("&Versions of %1, newest first:").arg(Target),
                   this);
    caption->setWordWrap(true);

    List = new QTreeWidget(this);
    List->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Size"),
                           QStringLiteral("Kept For")});
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setAllColumnsShowFocus(true);
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    List->setAccessibleName(QStringLiteral("Versions"));
    List->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The buddy makes the caption's mnemonic, Alt+V, move the focus to the list; without a file
    // the caption has no mnemonic.
    caption->setBuddy(List);

    NoteLine = new QLabel(this);
    NoteLine->setAccessibleName(QStringLiteral("Note"));
    NoteLine->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    Restore = buttons->addButton(QStringLiteral("Restore"), QDialogButtonBox::ActionRole);
    Restore->setAccessibleDescription(
        QStringLiteral("Put the chosen version back; the file as it is now is kept as a backup"));
    OpenFolder = buttons->addButton(QStringLiteral("Open Folder"), QDialogButtonBox::ActionRole);
    OpenFolder->setAccessibleDescription(
        QStringLiteral("Show the folder of these backups in the file manager"));
    buttons->addButton(QDialogButtonBox::Close);
    // Enter pressed in the list thus starts a restore, but the page still asks before it replaces
    // the file.
    Restore->setDefault(true);
    connect(Restore, &QPushButton::clicked, this, &CBackupsDlg::OnRestore);
    connect(OpenFolder, &QPushButton::clicked, this, &CBackupsDlg::OnOpenFolder);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(List);
    layout->addWidget(NoteLine);
    layout->addWidget(buttons);

    // Room for a whole path on one line, in whatever font the desktop uses.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    // Comes after all widgets exist, as Look and Fill use the buttons, the list and the note at
    // once.
    Look();
    List->setFocus();
}

// Meant to run once per dialog: Fill adds rows without clearing the list. Both buttons stay off
// until Fill knows what was found. With no target nothing is searched, and the empty result can
// still bring up the note that backups cannot be kept.
void CBackupsDlg::Look() {
    Restore->setEnabled(false);
    OpenFolder->setEnabled(false);
    if (Target.isEmpty()) {
        Fill({});
        return;
    }
    // Every path to the file the player is known to have used, for the histories earlier
    // versions kept per path as spelled.
    QString lastSaved;
    ReadSetting(Page.GetProfile().SavedGamePathValue, lastSaved);
    const QStringList spellings = RecentSavedGames(Page.Title()).Paths() << lastSaved;
    Looking = true;
    NoteLine->setText(
        QStringLiteral("Looking for the backups of %1...").arg(QFileInfo(Target).fileName()));
    // Shared by both functions below: the first fills it, the second reads it. The search works on
    // copies of the store, the target and the spellings, so it touches neither the dialog nor the
    // page.
    auto found = std::make_shared<Found>();
    Work.Run(
        [found, store = Store, target = Target, spellings] {
            found->Versions = store.Versions(target);
            found->Others = store.VersionsUnderOtherPaths(target, spellings);
            found->EarlierFolder = store.NameOnlyFolderFor(target);
        },
        [this, found] {
            Looking = false;
            Fill(*found);
        });
}

void CBackupsDlg::Fill(const Found& found) {
    // One list of this file's versions, newest first, whichever path each was kept for.
    Versions = found.Versions + found.Others;
    // Copies that compare equal keep their order, so those kept for this path come before those of
    // other paths.
    std::stable_sort(Versions.begin(), Versions.end(), BackupVersion::NewerFirst);
    const QLocale locale;
    for (const BackupVersion& version : Versions)
        new QTreeWidgetItem(List, {locale.toString(version.Taken.date(), QLocale::ShortFormat),
                                   locale.toString(version.Taken.time(), "HH:mm:ss"),
                                   QStringLiteral("%1 bytes").arg(version.Size), version.KeptFor});
    List->setColumnHidden(KeptForColumn, found.Others.isEmpty());
    QStringList notes;
    // A problem with the backup root is told only when there are no copies to list.
    if (!Versions.isEmpty())
        List->setCurrentItem(List->topLevelItem(0));
    else if (const QString problem = BackupStore::RootProblem(); !problem.isEmpty())
        notes << QStringLiteral("Backups cannot be kept: %1.").arg(problem);
    else if (!Target.isEmpty())
        notes << QStringLiteral("There are no backups of this file yet.");
    if (!found.Others.isEmpty())
        notes << QStringLiteral("Some versions were kept when this file was reached by another "
                                "path, which the last column names.");
    // Never offered for a restore: which folder's file each was of is not known.
    EarlierFolder = found.EarlierFolder;
    if (!EarlierFolder.isEmpty())
        notes << QStringLiteral("Backups of every file named %1, taken before Tarnwick kept one "
                                "history per file, are in %2.")
                     .arg(QFileInfo(Target).fileName(), QDir::toNativeSeparators(EarlierFolder));
    // Also replaces the "Looking for" text, leaving the line empty when there is nothing to say.
    NoteLine->setText(notes.join(' '));
    Restore->setEnabled(!Versions.isEmpty());
    OpenFolder->setEnabled(!Versions.isEmpty() || !EarlierFolder.isEmpty());
}

void CBackupsDlg::OnRestore() {
    // With no current item the index is -1, which the check below turns away.
    const int row = List->indexOfTopLevelItem(List->currentItem());
    if (row < 0 || row >= Versions.size())
        return;
    // The page's status line tells how it went.
    Page.RestoreVersion(Target, Versions[row]);
    // RestoreVersion reports no result, so the dialog closes even when the player cancels the
    // page's question.
    accept();
}

void CBackupsDlg::OnOpenFolder() {
    // The chosen version's own folder, which may be the history of another path to the file.
    const int row = List->indexOfTopLevelItem(List->currentItem());
    // With no versions listed the row is -1 and EarlierFolder is used; Fill enables the button
    // only when one of the two exists.
    const QString folder = row >= 0 && row < Versions.size()
                               ? QFileInfo(Versions[row].Path).absolutePath()
                               : EarlierFolder;
    // Results up to 32 count as failure, the convention of ShellExecute.
    if (ShellOpenTarget(folder) <= 32)
        NoteLine->setText(QStringLiteral("The folder %1 could not be shown.")
                              .arg(QDir::toNativeSeparators(folder)));
}
