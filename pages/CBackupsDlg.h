#pragma once

#include "formats/BackupStore.h"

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

    // Shown only when versions were kept for other paths to the file.
    static constexpr int KeptForColumn = 3;

private:
    void Fill();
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
};
