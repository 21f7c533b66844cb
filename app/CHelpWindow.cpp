#include "app/CHelpWindow.h"

#include "platform/ShellOpen.h"

#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Sizes and spaces only: the palette gives the colours, light or dark.
const char* const PageStyle = "h1 { font-size: x-large; margin-bottom: 8px; }"
                              "h2 { font-size: large; margin-top: 18px; }"
                              "p { margin-top: 6px; margin-bottom: 6px; }"
                              "li { margin-top: 2px; margin-bottom: 2px; }"
                              "table { margin-top: 6px; margin-bottom: 6px; }"
                              "th { text-align: left; }"
                              "td, th { padding: 3px 12px 3px 0; }"
                              "td.heading { padding-top: 12px; }"
                              "dd { margin-bottom: 6px; }"
                              "pre { white-space: pre-wrap; }";

const char* const PageFolder = ":/help/";

QPointer<CHelpWindow> OpenWindow;

QString PageText(const QString& topic) {
    QFile file(PageFolder + topic + ".html");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

const QStringList& CHelpWindow::Topics() {
    // The files of res/help, named as the pages' links name them.
    static const QStringList topics = {"contents", "finding", "ultima1",     "ultima2", "ultima3",
                                       "ultima4",  "ultima5", "undo",        "backups", "limits",
                                       "keys",     "json",    "command-line"};
    return topics;
}

CHelpWindow* CHelpWindow::Instance() {
    return OpenWindow;
}

CHelpWindow* CHelpWindow::ShowTopic(QWidget* parent, const QString& topic) {
    // A child of the sheet's window: the sheet is modal, and would otherwise take every click.
    if (!OpenWindow)
        OpenWindow = new CHelpWindow(parent ? parent->window() : nullptr);
    OpenWindow->OpenTopic(topic);
    OpenWindow->setWindowState(OpenWindow->windowState() & ~Qt::WindowMinimized);
    OpenWindow->show();
    OpenWindow->raise();
    OpenWindow->activateWindow();
    return OpenWindow;
}

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);

    Search = new QLineEdit(this);
    Search->setClearButtonEnabled(true);
    Search->setPlaceholderText(tr("Words to find"));
    Search->setAccessibleName(tr("Search the help"));
    Search->setAccessibleDescription(tr("Lists the topics that hold every word typed"));
    auto* searchLabel = new QLabel(tr("&Search:"), this);
    searchLabel->setBuddy(Search);
    ResultLine = new QLabel(this);
    ResultLine->setWordWrap(true);
    ResultLine->setAccessibleName(tr("Search result"));
    ResultLine->hide();

    TopicList = new QListWidget(this);
    TopicList->setAccessibleName(tr("Topics"));
    auto* topicsLabel = new QLabel(tr("&Contents:"), this);
    topicsLabel->setBuddy(TopicList);

    Browser = new QTextBrowser(this);
    Browser->setAccessibleName(tr("Help text"));
    // Links are followed here: a topic in this window, anything else by the desktop.
    Browser->setOpenLinks(false);
    Browser->document()->setDefaultStyleSheet(PageStyle);
    // The text kept off the frame, as on a page.
    Browser->document()->setDocumentMargin(fontMetrics().averageCharWidth() * 2);

    for (const QString& topic : Topics()) {
        QTextDocument page;
        page.setHtml(PageText(topic));
        const QString title = page.metaInformation(QTextDocument::DocumentTitle);
        Pages.append({topic, title, page.toPlainText()});
        TopicList->addItem(title);
    }

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(searchLabel);
    sideLayout->addWidget(Search);
    sideLayout->addWidget(ResultLine);
    sideLayout->addWidget(topicsLabel);
    sideLayout->addWidget(TopicList);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(Browser);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    // Room for the longest title beside about ninety characters of text, in any font, as far as
    // the screen allows.
    const int character = fontMetrics().averageCharWidth();
    splitter->setSizes({character * 28, character * 96});
    QSize wanted(character * 130, fontMetrics().lineSpacing() * 44);
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(wanted);

    connect(Search, &QLineEdit::textChanged, this, &CHelpWindow::OnSearch);
    connect(Search, &QLineEdit::returnPressed, Browser, qOverload<>(&QWidget::setFocus));
    connect(TopicList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && Pages[row].Topic != CurrentTopic())
            OpenTopic(Pages[row].Topic);
    });
    connect(Browser, &QTextBrowser::anchorClicked, this, &CHelpWindow::OnLink);
    connect(Browser, &QTextBrowser::sourceChanged, this, &CHelpWindow::OnShown);

    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        Search->setFocus(Qt::ShortcutFocusReason);
        Search->selectAll();
    });
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated,
            Browser, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated,
            Browser, &QTextBrowser::forward);
}

QUrl CHelpWindow::UrlOf(const QString& topic) {
    return QUrl(QStringLiteral("qrc%1%2.html").arg(PageFolder, topic));
}

QString CHelpWindow::TopicOf(const QUrl& url) {
    const QString folder = QString(PageFolder).mid(1);
    const QString path = url.path();
    if (url.scheme() != QLatin1String("qrc") || !path.startsWith(folder) ||
        !path.endsWith(QLatin1String(".html")))
        return {};
    const QString topic = path.mid(folder.size()).chopped(5);
    return Topics().contains(topic) ? topic : QString();
}

void CHelpWindow::OpenTopic(const QString& topic) {
    const QString shown = Topics().contains(topic) ? topic : StartTopic();
    // Asked for by name, a topic is shown in the contents too, whatever was searched for.
    if (!ListedTopics().contains(shown))
        Search->clear();
    Browser->setSource(UrlOf(shown));
}

QString CHelpWindow::CurrentTopic() const {
    return TopicOf(Browser->source());
}

QStringList CHelpWindow::ListedTopics() const {
    QStringList listed;
    for (int row = 0; row < TopicList->count(); ++row)
        if (!TopicList->item(row)->isHidden())
            listed << Pages[row].Topic;
    return listed;
}

void CHelpWindow::OnSearch() {
    Words = Search->text().simplified().split(' ', Qt::SkipEmptyParts);
    QString first;
    int found = 0;
    for (int row = 0; row < Pages.size(); ++row) {
        const bool match = std::all_of(Words.begin(), Words.end(), [&](const QString& word) {
            return Pages[row].PlainText.contains(word, Qt::CaseInsensitive);
        });
        TopicList->item(row)->setHidden(!match);
        if (match && found++ == 0)
            first = Pages[row].Topic;
    }
    ResultLine->setVisible(!Words.isEmpty());
    if (found == 0)
        ResultLine->setText(tr("No topic holds all of: %1").arg(Words.join(' ')));
    else
        ResultLine->setText(found == 1 ? tr("1 topic found") : tr("%n topics found", "", found));
    if (found > 0 && !ListedTopics().contains(CurrentTopic()))
        OpenTopic(first);
    else
        MarkWordsFound();
}

void CHelpWindow::OnLink(const QUrl& link) {
    const QUrl target = Browser->source().resolved(link);
    if (!TopicOf(target).isEmpty()) {
        Browser->setSource(target);
        return;
    }
    const QString scheme = target.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http") ||
        scheme == QLatin1String("mailto"))
        ShellOpenTarget(target.toString());
}

void CHelpWindow::OnShown(const QUrl& url) {
    const QString topic = TopicOf(url);
    const int row = Topics().indexOf(topic);
    if (row < 0)
        return;
    setWindowTitle(tr("%1 - Tarnwick Help").arg(Pages[row].Title));
    Browser->setAccessibleDescription(Pages[row].Title);
    {
        const QSignalBlocker quiet(TopicList);
        TopicList->setCurrentRow(TopicList->item(row)->isHidden() ? -1 : row);
    }
    MarkWordsFound();
}

void CHelpWindow::MarkWordsFound() {
    QList<QTextEdit::ExtraSelection> marks;
    QTextCursor first;
    QTextDocument* page = Browser->document();
    for (const QString& word : Words) {
        // Found without regard to case, as the search lists the topics.
        for (QTextCursor at = page->find(word); !at.isNull(); at = page->find(word, at)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = at;
            mark.format.setBackground(palette().brush(QPalette::Highlight));
            mark.format.setForeground(palette().brush(QPalette::HighlightedText));
            marks << mark;
            if (first.isNull() || at.selectionStart() < first.selectionStart())
                first = at;
        }
    }
    Browser->setExtraSelections(marks);
    if (first.isNull()) {
        // The match of an earlier search is no longer marked.
        QTextCursor cursor = Browser->textCursor();
        cursor.clearSelection();
        Browser->setTextCursor(cursor);
        return;
    }
    Browser->setTextCursor(first);
    // A third of the way down, with what leads to it above.
    QScrollBar* bar = Browser->verticalScrollBar();
    bar->setValue(bar->value() + Browser->cursorRect().top() - Browser->viewport()->height() / 3);
}
