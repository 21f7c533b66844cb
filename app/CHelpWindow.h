#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

// The program's help: its topics built into the program, listed beside the one shown, and a
// search through all of them. One window at a time, beside the sheet and not in its way.
class CHelpWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the topic ("ultima3", "keys", ...) in the help window, opened if need be, raised if
    // it is open already. An unknown topic shows the start topic.
    static CHelpWindow* ShowTopic(QWidget* parent, const QString& topic);
    // Every topic, in the order of the contents, the start topic first.
    static const QStringList& Topics();
    static QString StartTopic() { return Topics().first(); }
    // The open help window, if any.
    static CHelpWindow* Instance();

    void OpenTopic(const QString& topic);
    QString CurrentTopic() const;
    // The topics the contents list now, the search leaving out those that do not match.
    QStringList ListedTopics() const;

    QLineEdit* SearchField() const { return Search; }
    QListWidget* Contents() const { return TopicList; }
    QTextBrowser* Text() const { return Browser; }
    QLabel* SearchResult() const { return ResultLine; }

private:
    explicit CHelpWindow(QWidget* parent);

    // A topic's page, as the contents name it and as the search reads it.
    struct Page {
        QString Topic;
        QString Title;
        QString PlainText;
    };
    static QUrl UrlOf(const QString& topic);
    static QString TopicOf(const QUrl& url);

    void OnSearch();
    void OnLink(const QUrl& link);
    void OnShown(const QUrl& url);
    // Marks every word searched for in the topic shown, and shows the first of them.
    void MarkWordsFound();

    QList<Page> Pages;
    QStringList Words; // the words searched for; none: no search
    QLineEdit* Search = nullptr;
    QLabel* ResultLine = nullptr;
    QListWidget* TopicList = nullptr;
    QTextBrowser* Browser = nullptr;
};
