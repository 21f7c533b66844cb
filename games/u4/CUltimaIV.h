#pragma once

#include "games/u4/CFile_Data_U4.h"
#include "pages/CEditorPage.h"
#include "pages/CharacterSelector.h"
#include "pages/GoToPlaces.h"
#include "pages/ItemList.h"

#include <array>

// Control ids of the Ultima IV page.
namespace UltimaIVControl {
enum : int {
    Name = 1000, // the character selector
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
    SpellList = 1013,
    ReagentList = 1014,
    ArmourList = 1015,
    WeaponList = 1016,
    Food = 1017,
    Torches = 1019,
    Keys = 1020,
    Gold = 1021,
    Gems = 1022,
    Sextants = 1023,
    SpellQuantity = 1024,
    ReagentQuantity = 1025,
    ArmourQuantity = 1026,
    WeaponQuantity = 1027,
    MondainsSkull = 1028,
    SilverHorn = 1029,
    Wheel = 1030,
    CandleOfLove = 1031,
    BookOfTruth = 1032,
    BellOfCourage = 1033,
    KeyOfLove = 1034,
    KeyOfTruth = 1035,
    KeyOfCourage = 1036,
    BlueStone = 1037,
    YellowStone = 1038,
    RedStone = 1039,
    GreenStone = 1040,
    OrangeStone = 1041,
    PurpleStone = 1042,
    WhiteStone = 1043,
    BlackStone = 1044,
    Health = 1046,
    Longitude1 = 1048,
    Longitude2 = 1049,
    Latitude1 = 1050,
    Latitude2 = 1051,
    Moves = 1052,
    RuneList = 1053,
    VirtueList = 1054,
    Rune = 1056,
    VirtueValue = 1057,
};
} // namespace UltimaIVControl

// The Ultima IV tab: the eight party members one at a time, and everything the party
// shares: stores, quest items, stones, runes, virtues and the position on the map.
class CUltimaIV final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaIV(QWidget* parent = nullptr);

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::unique_ptr<SavedGameFile> NewRecord() const override {
        return std::make_unique<CFile_Data_U4>();
    }
    std::vector<PageRow> DeclareRows() override;
    QList<int> ExchangeOrder() const override;

private:
    // A field of the character shown.
    FieldPath Shown(const QString& name) const;

    CFile_Data_U4 SavedGame;
    CharacterSelector Selector;

    ItemList Spells;
    ItemList Reagents;
    ItemList PartyArmour;
    ItemList PartyWeapons;
    ItemList ValueVirtue;
    ItemList RuneVirtue;

    // Latitude then longitude letters, as in the game's notation.
    using Letters = std::array<QString, 4>;
    GoToPlaces<Letters> Places;
};
