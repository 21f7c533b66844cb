#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// Every change a page holds that its file does not, one line each, before Save writes them; and
// below them, where there are any, the values the game itself will not take as they are. Lists,
// so a screen reader reads them line by line. Lines selected can be taken back.
class CChangesDlg final : public QDialog {
    Q_OBJECT

public:
    // fileName: how the page names its file, "PARTY.SAV (Ultima IV)".
    CChangesDlg(const QString& fileName, const QStringList& changes, const QStringList& warnings,
                QWidget* parent = nullptr);

    // The lists anew, nothing selected: after a revert, or a change the page took meanwhile.
    void ShowLines(const QStringList& changes, const QStringList& warnings);

    QLabel* Heading() const { return HeadingLine; }
    QListWidget* List() const { return Lines; }
    // nullptr when there is no warning.
    QListWidget* WarningList() const;
    QPushButton* RevertButton() const { return Revert; }

signals:
    // "Revert Selected": the lines, as shown, whose fields go back to the file's values.
    void RevertRequested(const QStringList& lines);

private:
    QString FileName;
    QLabel* HeadingLine = nullptr;
    QListWidget* Lines = nullptr;
    QLabel* WarningHeading = nullptr;
    QListWidget* WarningLines = nullptr;
    QPushButton* Revert = nullptr;
};
