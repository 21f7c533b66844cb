/*
 * Runs a piece of disk work on a thread of its own while the calling thread turns a nested event
 * loop, first quietly, then in WaitForDisk under a modal box. The end of the work arrives as an
 * event through DiskWork, so it is noticed only while an event loop runs. Both sides meet in one
 * Wait, held by a shared pointer: the handler keeps it alive after the waiting function has
 * returned.
 */
#include "platform/DiskWait.h"

#include "platform/DiskWork.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Where the wait stands, shared with the work's end, which may come long after the wait.
struct Wait {
    bool Finished = false;
    bool Waiting = true;
    // Quiet and Box point at objects on the waiting function's stack and are null again before
    // those go, so the handler touches neither once the wait is over.
    QEventLoop* Quiet = nullptr;
    QDialog* Box = nullptr;
    std::function<void()> Late;
};

class WaitBox final : public QDialog {
public:
    WaitBox(QWidget* parent, const QString& text) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Tarnwick"));
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        auto* busy = new QProgressBar(this);
        // An empty range makes the bar show movement without a percentage.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setAccessibleName(text);
        auto* buttons = new QDialogButtonBox(this);
        QPushButton* stop =
            buttons->addButton(QStringLiteral("&Stop Waiting"), QDialogButtonBox::RejectRole);
        stop->setObjectName(QLatin1String(StopWaitingName));
        stop->setAccessibleDescription(
            QStringLiteral("Go on without the answer: what the disk does later is reported then"));
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(busy);
        layout->addWidget(buttons);
        setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    }
};

// Runs the window's events, the player's input aside, until the work ends or milliseconds pass.
void WaitQuietly(Wait& wait, int milliseconds) {
    if (wait.Finished)
        return;
    QEventLoop quiet;
    wait.Quiet = &quiet;
    // Tied to quiet, the timer does nothing if the work ends first and the loop is gone.
    QTimer::singleShot(milliseconds, &quiet, &QEventLoop::quit);
    quiet.exec(QEventLoop::ExcludeUserInputEvents);
    wait.Quiet = nullptr;
}

} // namespace

bool WaitForDisk(QWidget* parent, DiskWork& worker, const QString& waitingText,
                 std::function<void()> work, std::function<void()> late) {
    auto wait = std::make_shared<Wait>();
    wait->Late = std::move(late);
    worker.Run(std::move(work), [wait] {
        wait->Finished = true;
        if (!wait->Waiting) {
            if (wait->Late)
                wait->Late();
        } else if (wait->Box) {
            wait->Box->accept();
        } else if (wait->Quiet) {
            wait->Quiet->quit();
        }
    });
    WaitQuietly(*wait, QuietDiskWaitMilliseconds);
    if (!wait->Finished) {
        WaitBox box(parent, waitingText);
        wait->Box = &box;
        // Ends by the player's stopping or by the handler's accept; Finished, not the result of
        // exec, tells which.
        box.exec();
        wait->Box = nullptr;
    }
    wait->Waiting = false;
    return wait->Finished;
}

bool FinishesWithin(DiskWork& worker, int milliseconds, std::function<void()> work) {
    auto wait = std::make_shared<Wait>();
    worker.Run(std::move(work), [wait] {
        wait->Finished = true;
        // Once the time has passed Quiet is null, and the work's end is only noted.
        if (wait->Quiet)
            wait->Quiet->quit();
    });
    WaitQuietly(*wait, milliseconds);
    return wait->Finished;
}
