#include "app/AfterNestedLoops.h"

#include <QThread>
#include <QTimer>

namespace {

// How often a postponed piece looks again.
constexpr int LookAgainMilliseconds = 100;

} // namespace

void RunAfterNestedLoops(QObject* context, std::function<void()> work) {
    // The program runs in its application's loop: one more is a question, dialog or wait.
    if (QThread::currentThread()->loopLevel() <= 1) {
        work();
        return;
    }
    QTimer::singleShot(LookAgainMilliseconds, context, [context, work = std::move(work)]() mutable {
        RunAfterNestedLoops(context, std::move(work));
    });
}
