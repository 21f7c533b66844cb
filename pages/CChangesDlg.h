#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;

// Every change a page holds that its file does not, one line each, before Save writes them.
// A list, so a screen reader reads it line by line.
class CChangesDlg final : public QDialog {
    Q_OBJECT

public:
    // fileName: how the page names its file, "PARTY.SAV (Ultima IV)".
    CChangesDlg(const QString& fileName, const QStringList& changes, QWidget* parent = nullptr);

    QLabel* Heading() const { return HeadingLine; }
    QListWidget* List() const { return Lines; }

private:
    QLabel* HeadingLine = nullptr;
    QListWidget* Lines = nullptr;
};
