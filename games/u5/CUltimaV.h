/*
 * Declares a Qt editor page that keeps one Ultima V saved game as a member and shows it through
 * the controls numbered here. The base class reaches what is particular to this game through the
 * overrides: the record in use, a new record, the rows, the exchange order and the field mapping.
 * A selector, ten item lists and a list of destinations sit beside the record and live exactly as
 * long as the page. A location passes between the private methods as displayed texts, not as
 * bytes.
 */
#pragma once

#include "games/u5/CFile_Data_U5.h"
#include "pages/CEditorPage.h"
#include "pages/CharacterSelector.h"
#include "pages/GoToPlaces.h"
#include "pages/ItemList.h"

// Control ids of the Ultima V page.
namespace UltimaVControl {
// Each value is written out and the numbering has gaps, such as 1003 and 1028, so adding or
// removing a name leaves the other ids as they are.
enum : int {
    Name = 1000,
    Sex = 1001,
    Class = 1002,
    HitPoints = 1004,
    MaxHitPoints = 1005,
    Experience = 1006,
    Strength = 1007,
    Dexterity = 1008,
    Intelligence = 1009,
    Magic = 1010,
    Weapon = 1011,
    Armour = 1012,
    Level = 1013,
    ReagentList = 1014,
    ArmourList = 1015,
    Shield = 1016,
    Helm = 1017,
    Food = 1018,
    Torches = 1019,
    Keys = 1020,
    Gold = 1021,
    Gems = 1022,
    Sextant = 1023,
    SpyGlass = 1024,
    SkullKeys = 1025,
    SpellList = 1026,
    SpellQuantity = 1027,
    ReagentQuantity = 1029,
    ScrollList = 1030,
    ScrollQuantity = 1031,
    PotionList = 1032,
    PotionQuantity = 1033,
    AmuletList = 1034,
    RingList = 1035,
    WeaponList = 1036,
    ShieldList = 1038,
    HelmList = 1039,
    AmuletQuantity = 1040,
    RingQuantity = 1041,
    WeaponQuantity = 1042,
    ArmourQuantity = 1043,
    ShieldQuantity = 1044,
    HelmQuantity = 1045,
    Health = 1046,
    LongitudeHigh = 1048,
    LongitudeLow = 1049,
    LatitudeHigh = 1050,
    LatitudeLow = 1051,
    Grapple = 1074,
    Amulet = 1075,
    Crown = 1076,
    Sceptre = 1077,
    ShardOfHatred = 1078,
    ShardOfFalsehood = 1079,
    ShardOfCowardice = 1080,
    ShipPlans = 1081,
    PocketWatch = 1082,
    BlackBadge = 1083,
    SandalwoodBox = 1084,
    MagicCarpet = 1085,
    AmuletWorn = 1087,
    RingWorn = 1088,
    MapName = 1107,
};
} // namespace UltimaVControl

// The Ultima V tab: one character of the sixteen at a time, the party's supplies,
// stores and quest items, and where the party is.
class CUltimaV final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaV(QWidget* parent = nullptr);

protected:
    // Returns the member itself, not a copy, so whatever the caller changes through the reference
    // changes this page's game.
    SavedGameFile& Record() override { return SavedGame; }
    // Each call makes a separate record that the caller owns; SavedGame is not touched.
    std::unique_ptr<SavedGameFile> NewRecord() const override {
        return std::make_unique<CFile_Data_U5>();
    }
    std::vector<PageRow> DeclareRows() override;
    QList<int> ExchangeOrder() const override;
    PageRows::LeavePolicy LeavePolicy() const override { return PageRows::LeavePolicy::Everything; }
    void DeclareMapping(FieldMapping& mapping) override;

private:
    // Where the party is, as the page shows it.
    struct Position {
        // One coordinate byte takes two texts, a letter from 'A' to 'P' for each nibble: latitude
        // 0x6A is "G" (6) and "K" (10).
        QString LatitudeHigh, LatitudeLow, LongitudeHigh, LongitudeLow, Map;
    };

    // A field of the character shown.
    FieldPath Shown(const QString& name) const;
    void FitListsToCharacter();
    Position ShownPosition();
    void ShowPosition(const Position& position);

    // Declared ahead of the selector, the lists and the destinations, so it is constructed before
    // them and destroyed after them.
    CFile_Data_U5 SavedGame;
    CharacterSelector Selector;
    ItemList Spells, Reagents, Scrolls, Potions, Amulets, Rings, Weapons, Armours, Shields, Helms;
    GoToPlaces<Position> Places;
};
