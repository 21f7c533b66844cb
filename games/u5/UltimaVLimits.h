#pragma once

#include "formats/GameLimit.h"

// What Ultima V itself will not take of a saved game that the page takes.
const GameLimits& UltimaVLimits();
