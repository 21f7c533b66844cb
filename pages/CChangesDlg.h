#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

// Every change a page holds that its file does not, one line each, before Save writes them; and
// below them, where there are any, the values the game itself will not take as they are. Lists,
// so a screen reader reads them line by line.
class CChangesDlg final : public QDialog {
    Q_OBJECT

public:
    // fileName: how the page names its file, "PARTY.SAV (Ultima IV)".
    CChangesDlg(const QString& fileName, const QStringList& changes, const QStringList& warnings,
                QWidget* parent = nullptr);

    QLabel* Heading() const { return HeadingLine; }
    QListWidget* List() const { return Lines; }
    // nullptr when there is no warning.
    QListWidget* WarningList() const { return WarningLines; }

private:
    QLabel* HeadingLine = nullptr;
    QListWidget* Lines = nullptr;
    QListWidget* WarningLines = nullptr;
};
