#pragma once

#include "games/u3/CFile_Data_U3.h"
#include "games/u3/UltimaIIINames.h"
#include "pages/CEditorPage.h"
#include "pages/CharacterSelector.h"
#include "pages/GoToPlaces.h"
#include "pages/ItemList.h"

// Control ids of the Ultima III page.
namespace UltimaIIIControl {
enum : int {
    Name = 1000,
    Sex = 1001,
    Class = 1002,
    Race = 1003,
    HitPoints = 1004,
    MaxHitPoints = 1005,
    Experience = 1006,
    Strength = 1007,
    Dexterity = 1008,
    Intelligence = 1009,
    Magic = 1010,
    ArmourList = 1015,
    WeaponList = 1016,
    Food = 1017,
    Torches = 1019,
    MagicGems = 1020,
    Gold = 1021,
    TimeStopPowder = 1022,
    SkullKeys = 1023,
    ArmourQuantity = 1026,
    WeaponQuantity = 1027,
    Health = 1046,
    Longitude = 1048,
    Latitude = 1049,
    Moves = 1052,
    BoatPlace = 1063,
    HorsePlace = 1064,
    Wisdom = 1065,
    WeaponHeld = 1090,
    Force = 1091,
    Fire = 1092,
    Snake = 1093,
    Kings = 1094,
    Love = 1095,
    Sol = 1096,
    Moon = 1097,
    Death = 1098,
    ArmourWorn = 1102,
    NewBoat = 1108,
    NewHorse = 1109,
};
} // namespace UltimaIIIControl

// The Ultima III tab: the party's four characters one at a time, with their marks and cards,
// the party's moves and position, and boats and horses placed in the world map file.
class CUltimaIII final : public CEditorPage {
    Q_OBJECT

public:
    explicit CUltimaIII(QWidget* parent = nullptr);

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::vector<ControlSpec> PageControls() const override;
    void DeclareExchange(DataExchange& exchange) override;
    void DeclareMapping(FieldMapping& mapping) override;
    QList<int> KillFocusControls() const override;
    QList<int> SetFocusControls() const override;

private:
    CFile_Data_U3::Character& Character() { return SavedGame.Characters[Selector.Current]; }
    void OnCodeSelChange();
    void OnNewObject(int listId, const UltimaIIINames::PlaceTable& places, const QString& kind,
                     quint8 tile);
    void PlaceMapObject(quint32 x, quint32 y, const QString& kind, quint8 tile);

    CFile_Data_U3 SavedGame;
    CharacterSelector Selector;
    GoToPlaces<UltimaIIINames::Tile> Places;

    QString Sex = "Female";
    QString Class = "Fighter";
    QString Race = "Human";
    QString Health = "Good";
    quint32 HitPoints = 0, MaxHitPoints = 0, Experience = 0;
    quint32 Strength = 0, Dexterity = 0, Intelligence = 0, Wisdom = 0, Magic = 0;
    QString WeaponHeld = "Hands";
    QString ArmourWorn = "Skin";
    ItemList Armour;
    ItemList Weapons;
    quint32 ArmourQuantity = 0, WeaponQuantity = 0;
    quint32 Food = 0, Gold = 0, Torches = 0, MagicGems = 0, SkullKeys = 0, TimeStopPowder = 0;
    quint32 Moves = 0, Longitude = 0, Latitude = 0;
    QString BoatPlace = "Not Specified";
    QString HorsePlace = "Not Specified";
};
