#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Work on the disk whose time has no bound, each piece on a thread of its own: the window never
// waits on it, not even to close. A piece stuck on a share that stopped answering ends by itself
// when the share answers, or with the program.
class DiskWork final : public QObject {
    Q_OBJECT

public:
    explicit DiskWork(QObject* parent = nullptr);
    // Results still to come are dropped.
    ~DiskWork() override;

    // work runs on a thread of its own; done then runs on this object's thread, unless this
    // object is gone by then. Whatever both share, they share through what they capture.
    void Run(std::function<void()> work, std::function<void()> done);

private:
    struct Link;
    std::shared_ptr<Link> Shared;
};
