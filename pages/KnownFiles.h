#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

class QThread;

// Whether remembered files are still there, learnt on a thread of its own: a disk that stops
// answering must never hold up the window, not even while it closes. Until its check comes
// back, a file counts as there.
class KnownFiles final : public QObject {
    Q_OBJECT

public:
    using Check = std::function<bool(const QString& path)>;

    // check runs on the thread; by default, whether path is a regular file.
    explicit KnownFiles(QObject* parent = nullptr, Check check = {});
    // Leaves a check that hangs to end on its own; the window does not wait for it.
    ~KnownFiles() override;

    // False only for a file last found missing.
    bool MayExist(const QString& path) const;
    // Looks at each path again, in the background; Learnt() follows each answer.
    void Refresh(const QStringList& paths);

signals:
    void Learnt(const QString& path);

private:
    void Take(const QString& path, bool exists);

    QThread* Thread = nullptr;
    QObject* Worker = nullptr;
    QHash<QString, bool> Exists;
};
