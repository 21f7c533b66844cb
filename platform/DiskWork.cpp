#include "platform/DiskWork.h"

#include <QThread>

#include <mutex>

// What a running piece reaches its owner through: cut when the owner goes, so that a piece
// ending later posts to no object being destroyed.
struct DiskWork::Link {
    std::mutex Mutex;
    DiskWork* Owner = nullptr;
};

DiskWork::DiskWork(QObject* parent) : QObject(parent), Shared(std::make_shared<Link>()) {
    Shared->Owner = this;
}

DiskWork::~DiskWork() {
    const std::lock_guard lock(Shared->Mutex);
    Shared->Owner = nullptr;
}

void DiskWork::Run(std::function<void()> work, std::function<void()> done) {
    QThread* thread =
        QThread::create([link = Shared, work = std::move(work), done = std::move(done)] {
            work();
            const std::lock_guard lock(link->Mutex);
            // Posted while the owner is sure to live; Qt drops it if the owner goes before it
            // is delivered.
            if (link->Owner)
                QMetaObject::invokeMethod(link->Owner, done, Qt::QueuedConnection);
        });
    thread->setObjectName(QStringLiteral("DiskWork"));
    // No parent: a thread still stuck on a disk outlives its owner.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
