// "Max This Character" and "Fill Stores": many fields raised in one undo step, no further than
// the page takes, nor than the game itself takes where it is known to take less.
#include "pages/CEditorPage.h"

#include "formats/FieldLeaf.h"
#include "formats/SavedGameFile.h"
#include "pages/CharacterSelector.h"

#include <QSet>

namespace {

// A character's statistics, as every game's record names them; food, gold and the things a
// character carries are not among them.
const QStringList Statistics = {"strength",  "dexterity",    "intelligence", "wisdom",
                                "agility",   "stamina",      "charisma",     "magicPoints",
                                "hitPoints", "maxHitPoints", "experience",   "level"};

QString LastSegment(const QString& path) {
    return path.section('.', -1);
}

// A count of a store: an element of an array such as "weaponCounts", naming its item.
bool IsStoreCount(const FieldLeaf& leaf) {
    return !leaf.Field->ItemName.isEmpty() &&
           leaf.Path.section('.', -2, -2).endsWith(QLatin1String("Counts"));
}

// The most the page and the game take at a leaf, and the limit that holds it below the page's
// most, if one does.
std::pair<qint64, const GameLimit*> MostTaken(const GameLimits& limits, const FieldLeaves& leaves,
                                              const FieldLeaf& leaf) {
    qint64 most = leaf.Field->Max;
    const GameLimit* holding = nullptr;
    for (const GameLimit& limit : limits) {
        if (!limit.Most || !limit.Concerns(leaf))
            continue;
        if (const std::optional<qint64> taken = limit.Most(leaves, leaf); taken && *taken < most) {
            most = std::max(*taken, leaf.Field->Min);
            holding = &limit;
        }
    }
    return {most, holding};
}

// The values a "max" held at the game's limits, grouped by what the game does past each, in the
// order of the fields: "Strength 50, Dexterity 50 (Ultima IV sets it down ...)".
class HeldValues {
public:
    void Add(const QString& consequence, const QString& value) {
        auto group = std::find_if(Groups.begin(), Groups.end(),
                                  [&](const auto& g) { return g.first == consequence; });
        if (group == Groups.end())
            group = Groups.insert(Groups.end(), {consequence, {}});
        group->second << value;
    }
    QString Text() const {
        QStringList parts;
        for (const auto& [consequence, values] : Groups)
            parts << QStringLiteral("%1 (%2)").arg(values.join(QStringLiteral(", ")), consequence);
        return parts.join(QStringLiteral("; "));
    }

private:
    std::vector<std::pair<QString, QStringList>> Groups;
};

} // namespace

void CEditorPage::OnMaxCharacter() {
    RaiseToMost(QStringLiteral("Max This Character"), [this](const FieldLeaf& leaf) {
        return IsOfCharacterShown(leaf) && Statistics.contains(LastSegment(leaf.Path));
    });
}

void CEditorPage::OnFillStores() {
    // Ultima III's stores are each character's: those of the character shown are filled.
    RaiseToMost(QStringLiteral("Fill Stores"), [this](const FieldLeaf& leaf) {
        const bool ofCharacter = leaf.Path.startsWith(QLatin1String("characters."));
        return IsStoreCount(leaf) && (!ofCharacter || IsOfCharacterShown(leaf));
    });
}

bool CEditorPage::IsOfCharacterShown(const FieldLeaf& leaf) const {
    if (!Selector)
        return !leaf.Path.startsWith(QLatin1String("characters."));
    return leaf.Path.startsWith(QStringLiteral("characters.%1.").arg(Selector->Current));
}

void CEditorPage::RaiseToMost(const QString& what,
                              const std::function<bool(const FieldLeaf&)>& chosen) {
    EnsureBuilt();
    if (!CommitControls())
        return;
    static const GameLimits none;
    const GameLimits& limits = Profile.Limits ? *Profile.Limits : none;
    const RecordFields fields = Record().Fields();
    const FieldLeaves leaves = LeavesOf(fields);
    QSet<QString> raised;
    HeldValues held;
    // Again until nothing rises: a limit may hang on a value raised after it (hit points on
    // their maximum, magic points on intelligence).
    for (bool rising = true; rising;) {
        rising = false;
        held = {};
        for (const FieldLeaf& leaf : leaves) {
            if (!chosen(leaf) || !Rows->EditsNumber(leaf))
                continue;
            const auto [most, holding] = MostTaken(limits, leaves, leaf);
            if (holding)
                held.Add(holding->Consequence,
                         QStringLiteral("%1 %2").arg(Rows->Words(leaf)).arg(most));
            // A value above already, the file's own, stays: max never lowers anything.
            if (const RecordField& field = *leaf.Field; field.Shown() < most) {
                field.Store(most * field.Scale);
                raised.insert(leaf.Path);
                rising = true;
            }
        }
    }
    NoteChange(what);
    RefreshControls();
    const qsizetype count = raised.size();
    const QString done = count == 0
                             ? QStringLiteral("%1: every value is at its most already").arg(what)
                         : count == 1 ? QStringLiteral("%1 raised 1 value").arg(what)
                                      : QStringLiteral("%1 raised %2 values").arg(what).arg(count);
    ShowStatus(held.Text().isEmpty()
                   ? done
                   : done + QStringLiteral("; held at the game's limits: ") + held.Text());
}
