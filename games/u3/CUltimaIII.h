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

    // A roster's character in the party is the party file's to edit.
    SavedGameSession::CopyWarning CopyWarning() const override;
    // Shows there the member the roster showed.
    void OpenTheCopyTheGameReads() override;

protected:
    SavedGameFile& Record() override { return SavedGame; }
    std::unique_ptr<SavedGameFile> NewRecord() const override {
        return std::make_unique<CFile_Data_U3>();
    }
    std::vector<PageRow> DeclareRows() override;
    QList<int> ExchangeOrder() const override;
    PageRows::LeavePolicy LeavePolicy() const override { return PageRows::LeavePolicy::Everything; }
    void FitToRecord() override;
    QString SaveNote() const override;

private:
    // A roster's slot with no one in it.
    bool ShowsEmptySlot() const;
    // A field of the character shown, and a count of theirs of the item a list picks.
    FieldPath Shown(const QString& name) const;
    FieldPath Shown(const QString& store, const ItemList& list) const;
    QString PartyFileBeside() const;
    void OnCodeSelChange();
    void OnNewObject(int listId, const UltimaIIINames::PlaceTable& places, const QString& kind,
                     quint8 tile);
    void PlaceMapObject(quint32 x, quint32 y, const QString& kind, quint8 tile);

    CFile_Data_U3 SavedGame;
    CharacterSelector Selector;
    GoToPlaces<UltimaIIINames::Tile> Places;
    ItemList Armour;
    ItemList Weapons;
};
