#pragma once

#include <QString>
#include <QStringList>

// A combo that picks which item's count the neighbouring quantity edit shows.
struct ItemList {
    int ComboId = -1;
    int QuantityId = -1;
    QStringList Names; // index 0 first; the index selects the count
    int Index = 0;
    QString Text; // the combo's member

    // Index becomes the position of the last name equal to the combo's text;
    // no equal name leaves it as it was.
    void SelectByText() {
        const qsizetype last = Names.lastIndexOf(Text);
        if (last >= 0)
            Index = int(last);
    }
};
