#include "pages/CharacterSelector.h"

#include <QComboBox>
#include <QSignalBlocker>

void CharacterSelector::Show(QComboBox* combo) const {
    if (!combo || !Names)
        return;
    const QStringList names = Names();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(Current < names.size() ? Current : 0);
}

bool CharacterSelector::Pick(int position) {
    if (!Names || position < 0 || position >= Names().size())
        return false;
    Current = position;
    return true;
}
