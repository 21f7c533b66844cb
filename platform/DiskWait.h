#pragma once

#include <QString>

#include <functional>

class DiskWork;
class QWidget;

// How long the window waits for a disk in silence: one that answers at all answers sooner.
inline constexpr int QuietDiskWaitMilliseconds = 400;

// Runs work through worker while the window stays alive: it paints on at once (the player's
// keys and clicks wait their turn), and after a moment a box says what is waited for ("Saving
// PARTY.SAV...") and offers to stop waiting. True when the work finished; false when the player
// stopped waiting, and then late runs on this thread if the work finishes while worker lives.
bool WaitForDisk(QWidget* parent, DiskWork& worker, const QString& waitingText,
                 std::function<void()> work, std::function<void()> late = {});

// Runs work through worker and waits for it at most milliseconds, painting on: whether it
// finished in that time. For a question whose answer has a fallback, such as where a dialog
// starts.
bool FinishesWithin(DiskWork& worker, int milliseconds, std::function<void()> work);

// The box's button that stops waiting, named for the tests that press it.
inline constexpr const char* StopWaitingName = "StopWaiting";
