#pragma once

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

// One window per user. The first start holds a lock file in a folder of the user's own and
// takes the requests later starts leave there; a later start hands its files over and ends.
// QtCore alone (the Windows Qt has no Qt Network): Qt finds the lock stale once its holder has
// died, and each request is written whole under another name before it takes its own, so the
// holder never reads half of one. A request the holder took is gone from the folder: that is
// the later start's answer.
class WindowHandOver final : public QObject {
    Q_OBJECT

public:
    // folder holds the lock and the requests: made private to the user where it is missing,
    // refused where it is anything else (a link, another user's, open to others).
    explicit WindowHandOver(const QString& folder, QObject* parent = nullptr);

    // The user's own folder for it: under XDG_RUNTIME_DIR, else under the temporary folder (on
    // Windows the user's own, in the user's profile), named for the user.
    static QString UsersFolder();

    enum class Start {
        First,      // this start holds the lock: it runs the window and takes requests
        HandedOver, // the running window took the files
        NotTaken,   // the running window took nothing in the time given, or it could not be
                    // asked; Problem() says why
        Alone,      // no hand-over here (Problem() says why): a window of its own
    };
    // Holds the lock, or hands files (relative to this start's working folder) over to the
    // window holding it, waiting for it at most waitMilliseconds. Once First, Requested()
    // follows each request, those left before included, from the event loop on.
    Start Begin(const QStringList& files, int waitMilliseconds);
    const QString& Problem() const { return Why; }

signals:
    // Files another start handed over, absolute; none: it only asks for the window.
    void Requested(const QStringList& files);

private:
    Start HandOver(const QStringList& files, int waitMilliseconds);
    void Listen();
    void TakeRequests();

    QString Folder;
    QString Why;
    QLockFile Lock;
    QFileSystemWatcher* Watcher = nullptr;
};
