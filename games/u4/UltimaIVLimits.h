#pragma once

#include "formats/GameLimit.h"

// What the games themselves will not take of an Ultima IV party that the page takes.
const GameLimits& UltimaIVLimits();
