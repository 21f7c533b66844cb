#pragma once

#include "formats/CodeList.h"

#include <QStringList>

// The Ultima I page's lists: the codes its combos show and the item names whose
// positions index the record's counts.
namespace UltimaINames {

const CodeList& Sexes();
const CodeList& Classes();
const CodeList& Races();

const QStringList& Spells();  // file order; the combo shows them sorted
const QStringList& Armours(); // the last, empty entry has a count in memory only
const QStringList& Weapons(); // likewise
const QStringList& GoToPlaces();

} // namespace UltimaINames
