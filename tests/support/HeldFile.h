#pragma once

#include "formats/LockedFile.h"
#include "platform/DiskWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

// A file no read or write of Tarnwick's gets through, as on a share that stopped answering:
// its lock is held from a thread of its own until Release(), or for a guard's time at most, so
// that code waiting on it fails a test rather than hanging it.
class HeldFile {
public:
    explicit HeldFile(const QString& path, std::chrono::seconds guard = std::chrono::seconds(8)) {
        std::promise<void> held;
        std::future<void> isHeld = held.get_future();
        Holder = std::thread([this, path, guard, held = std::move(held)]() mutable {
            QString reason;
            const auto file =
                LockedFile::Open(path, LockedFile::Links::Follow, LargestFileReplaced, reason);
            Holding = true;
            held.set_value();
            Released.wait_for(guard);
            Holding = false;
        });
        isHeld.wait();
    }
    ~HeldFile() { Release(); }

    // False once the guard's time ran out: whatever waited on the file waited that long.
    bool StillHeld() const { return Holding; }

    void Release() {
        if (!Holder.joinable())
            return;
        Done.set_value();
        Holder.join();
    }

private:
    std::promise<void> Done;
    std::future<void> Released = Done.get_future();
    std::atomic<bool> Holding = false;
    std::thread Holder;
};

// Presses "Stop Waiting" in the box that says what the window waits for, once one comes.
class StopWaiting {
public:
    StopWaiting() {
        Poll.callOnTimeout([this] {
            QWidget* box = QApplication::activeModalWidget();
            auto* stop = box ? box->findChild<QAbstractButton*>(StopWaitingName) : nullptr;
            if (!stop)
                return;
            Said = box->findChild<QLabel*>()->text();
            Poll.stop();
            stop->click();
        });
        Poll.start(20);
    }

    QString Said; // what the box said; empty while none came
private:
    QTimer Poll;
};
