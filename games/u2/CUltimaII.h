#pragma once

#include "games/u2/CFile_Data_U2.h"
#include "pages/CEditorPage.h"
#include "pages/ItemList.h"

// Control ids of the Ultima II page.
namespace UltimaIIControl {
enum : int {
    Name = 1000,
    Sex = 1001,
    Class = 1002,
    Race = 1003,
    HitPoints = 1004,
    Experience = 1006,
    Strength = 1007,
    Intelligence = 1009,
    SpellList = 1013,
    ArmourList = 1015,
    WeaponList = 1016,
    Food = 1017,
    Rings = 1018,
    Torches = 1019,
    Keys = 1020,
    Wands = 1021,
    Gems = 1022,
    SkullKeys = 1023,
    SpellQuantity = 1024,
    Tools = 1025,
    ArmourQuantity = 1026,
    WeaponQuantity = 1027,
    Staff = 1028,
    Boots = 1029,
    Cloaks = 1030,
    Helms = 1031,
    GreenIdols = 1032,
    BrassButtons = 1033,
    TriLithiums = 1034,
    Longitude = 1048,
    Latitude = 1049,
    Stamina = 1064,
    Wisdom = 1065,
    Agility = 1066,
    Charisma = 1067,
    Coins = 1068,
    Ankhs = 1069,
    RedGems = 1071,
    GreenGem = 1072,
    BlueTassles = 1073,
    StrangeCoins = 1074,
};
} // namespace UltimaIIControl

// The Ultima II tab: one character, its statistics, equipment, sixteen items
// and position.
class CUltimaII final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaII(QWidget* parent = nullptr);

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::unique_ptr<SavedGameFile> NewRecord() const override {
        return std::make_unique<CFile_Data_U2>();
    }
    std::vector<PageRow> DeclareRows() override;
    QList<int> ExchangeOrder() const override;
    PageRows::LeavePolicy LeavePolicy() const override { return PageRows::LeavePolicy::Everything; }

private:
    CFile_Data_U2 SavedGame;

    ItemList Spells;
    ItemList Armour;
    ItemList Weapons;
};
