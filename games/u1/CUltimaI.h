#pragma once

#include "games/u1/CFile_Data_U1.h"
#include "pages/CEditorPage.h"
#include "pages/ItemList.h"

// Control ids of the Ultima I page.
namespace UltimaIControl {
// Unscoped with int beneath, so ids go straight into the QList<int> of ExchangeOrder. Values must
// stay distinct.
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
    Horses = 1018,
    SpellQuantity = 1024,
    ArmourQuantity = 1026,
    WeaponQuantity = 1027,
    LocationY = 1048,
    LocationX = 1049,
    Stamina = 1064,
    Wisdom = 1065,
    Agility = 1066,
    Charisma = 1067,
    Coins = 1068,
    Carts = 1069,
    RedGems = 1072,
    GreenGems = 1073,
    BlueGems = 1074,
    WhiteGems = 1075,
    Rafts = 1076,
    Frigates = 1077,
    Aircars = 1078,
    Shuttles = 1079,
    TimeMachines = 1080,
    EnemyShips = 1081,
};
} // namespace UltimaIControl

// The Ultima I tab: one character, its statistics, items, transports and position.
class CUltimaI final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaI(QWidget* parent = nullptr);

protected:
    // Hands out the page's own record by reference, so changes made through it land in SavedGame.
    SavedGameFile& Record() override { return SavedGame; }
    // A separate record, owned by the caller; SavedGame is untouched.
    std::unique_ptr<SavedGameFile> NewRecord() const override {
        return std::make_unique<CFile_Data_U1>();
    }
    std::vector<PageRow> DeclareRows() override;
    QList<int> ExchangeOrder() const override;
    PageRows::LeavePolicy LeavePolicy() const override { return PageRows::LeavePolicy::Everything; }

private:
    CFile_Data_U1 SavedGame;

    // Filled in the constructor; each links an item list to its quantity box.
    ItemList Spells;
    ItemList Armour;
    ItemList Weapons;
};
