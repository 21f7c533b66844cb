#pragma once

#include "formats/CodeList.h"

#include <QStringList>

// The Ultima II page's lists: the codes its combos show and the item names whose
// positions index the record's counts.
namespace UltimaIINames {

const CodeList& Sexes();
const CodeList& Classes();
const CodeList& Races();

const QStringList& Spells();
const QStringList& Armours();
const QStringList& Weapons();
// The items of the record's item counts, in their order, as the game names them.
const QStringList& Items();

} // namespace UltimaIINames
