#pragma once

// The names --version, the settings and the backups' folder go by. Set on the class, so it
// holds before any application object exists; the window and every command call it first, so
// both find the same settings and the same backups.
void NameTheProgram();
