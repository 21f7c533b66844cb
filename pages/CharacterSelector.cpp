#include "pages/CharacterSelector.h"

#include "formats/NameBytes.h"

#include <QComboBox>
#include <QSignalBlocker>

QStringList CharacterSelector::Names() const {
    QStringList names;
    for (int k = 0; k < Count && NameBytes; ++k) {
        const std::span<char> bytes = NameBytes(k);
        const QString name = ::NameBytes::Text(bytes.data(), bytes.size());
        // A blank entry would be matched by every name.
        names << (name.isEmpty() && !EmptyName.isEmpty() ? EmptyName.arg(k + 1) : name);
    }
    return names;
}

void CharacterSelector::Show(QComboBox* combo) const {
    if (!combo || !NameBytes)
        return;
    const QStringList names = Names();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(Current < names.size() ? Current : 0);
}

bool CharacterSelector::Pick(int position) {
    if (!NameBytes || position < 0 || position >= Count)
        return false;
    Current = position;
    return true;
}

QString CharacterSelector::CurrentName() const {
    const std::span<char> bytes = NameBytes(Current);
    return ::NameBytes::Text(bytes.data(), bytes.size());
}

int CharacterSelector::NameLength() const {
    return int(NameBytes(Current).size());
}

void CharacterSelector::SetCurrentName(const QString& name) const {
    if (Create && CurrentName().isEmpty() && Create(Current, name))
        return;
    const std::span<char> bytes = NameBytes(Current);
    ::NameBytes::Store(name, bytes.data(), bytes.size());
}
