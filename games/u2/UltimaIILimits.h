#pragma once

#include "formats/GameLimit.h"

// What Ultima II itself will not take of a player file that the page takes.
const GameLimits& UltimaIILimits();
