#pragma once

#include "formats/BackupStore.h"
#include "platform/DiskWork.h"

#include <QDialog>

class CEditorPage;
class QLabel;
class QPushButton;
class QTreeWidget;

// The kept versions of the file of one tab, newest first: one can be put back over the file
// (itself backed up first, so that a restore can be undone), and their folder shown.
class CBackupsDlg : public QDialog {
    Q_OBJECT

public:
    explicit CBackupsDlg(CEditorPage& page, QWidget* parent = nullptr);

    QTreeWidget* VersionList() const { return List; }
    QPushButton* RestoreButton() const { return Restore; }
    QPushButton* OpenFolderButton() const { return OpenFolder; }
    QLabel* Note() const { return NoteLine; }
    // Whether the versions are still being looked for, off the window's thread: the file's
    // folder may be on a share that does not answer.
    bool IsLooking() const { return Looking; }

    // Shown only when versions were kept for other paths to the file.
    static constexpr int KeptForColumn = 3;

private:
    // What the dialog lists, as found on the disk.
    struct Found {
        QList<BackupVersion> Versions;
        QList<BackupVersion> Others; // kept for other paths to the file
        QString EarlierFolder;
    };
    void Look();
    void Fill(const Found& found);
    void OnRestore();
    void OnOpenFolder();

    CEditorPage& Page;
    BackupStore Store;
    QString Target;        // the file the versions belong to; empty when the tab has none
    QString EarlierFolder; // copies of every file of its name, from earlier versions
    QList<BackupVersion> Versions;
    QTreeWidget* List = nullptr;
    QPushButton* Restore = nullptr;
    QPushButton* OpenFolder = nullptr;
    QLabel* NoteLine = nullptr;
    DiskWork Work;
    bool Looking = false;
};
