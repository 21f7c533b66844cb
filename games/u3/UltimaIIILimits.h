#pragma once

#include "formats/GameLimit.h"

// What Ultima III itself will not take of a party or roster that the page takes.
const GameLimits& UltimaIIILimits();
