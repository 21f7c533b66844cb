#pragma once

#include <QDialog>

class CHyperLink;

// The program's name and version, who made it and who helped, with links to write
// to them or visit the web page, and the publisher's trademark notice.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    CHyperLink* AuthorLink = nullptr;
    CHyperLink* ThanksLink = nullptr;
    CHyperLink* WebLink = nullptr;
};
