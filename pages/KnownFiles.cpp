#include "pages/KnownFiles.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// Lives on the checking thread; its answers reach KnownFiles by queued signal, which Qt
// drops safely once KnownFiles is gone.
class FileChecker final : public QObject {
    Q_OBJECT

public:
    explicit FileChecker(KnownFiles::Check check) : Check(std::move(check)) {}

    void CheckAll(const QStringList& paths) {
        for (const QString& path : paths)
            emit Checked(path, Check(path));
    }

signals:
    void Checked(const QString& path, bool exists);

private:
    KnownFiles::Check Check;
};

} // namespace

KnownFiles::KnownFiles(QObject* parent, Check check) : QObject(parent) {
    if (!check)
        check = [](const QString& path) { return QFileInfo(path).isFile(); };
    auto* worker = new FileChecker(std::move(check));
    Worker = worker;
    // No parent: a thread still stuck in a check outlives this object, and ends by itself.
    Thread = new QThread;
    Thread->setObjectName(QStringLiteral("KnownFiles"));
    worker->moveToThread(Thread);
    connect(Thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(Thread, &QThread::finished, Thread, &QObject::deleteLater);
    connect(worker, &FileChecker::Checked, this, &KnownFiles::Take, Qt::QueuedConnection);
    Thread->start();
}

KnownFiles::~KnownFiles() {
    Thread->quit();
    // An idle thread ends at once, before the program does; one stuck on a disk that stopped
    // answering is left to end by itself.
    Thread->wait(QDeadlineTimer(200));
}

bool KnownFiles::MayExist(const QString& path) const {
    return Exists.value(path, true);
}

void KnownFiles::Refresh(const QStringList& paths) {
    auto* worker = static_cast<FileChecker*>(Worker);
    QMetaObject::invokeMethod(
        worker, [worker, paths] { worker->CheckAll(paths); }, Qt::QueuedConnection);
}

void KnownFiles::Take(const QString& path, bool exists) {
    const bool changed = Exists.value(path, true) != exists;
    Exists.insert(path, exists);
    if (changed)
        emit Learnt(path);
}

#include "KnownFiles.moc"
