#pragma once

#include <functional>

class QObject;

// Runs work on the window's thread as soon as no question, dialog or wait on the disk runs an
// event loop of its own inside the program's, so that what reaches the window from outside (a
// file handed over, a disk's late answer) never starts in the middle of one of them. Dropped
// when context goes first.
void RunAfterNestedLoops(QObject* context, std::function<void()> work);
