#pragma once

// The window's start, for a command line whose first word is no command: linked in on Windows,
// loaded from a module of its own elsewhere, so that a command loads no widgets, and left out
// of tarnwick-cli, which answers with its usage instead. Returns the exit status.
int RunWindow(int argc, char** argv);
