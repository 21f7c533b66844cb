#include "games/u3/CUltimaIII.h"

#include "games/u3/CFile_WorldMap_U3.h"
#include "pages/SavedGameSession.h"
#include "platform/TemplateBuilders.h"

#include <QDir>
#include <QFileInfo>

namespace {

namespace Id = UltimaIIIControl;
namespace Names = UltimaIIINames;
using namespace TemplateBuilders;

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima III", ":/res/ultima3.png");
        profile.OpenFilter = "Ultima III Saved Game | party*.*||";
        profile.SaveAsFilter = "Ultima III Saved Game | party*.*||";
        profile.SaveAsExtension = "ult";
        profile.FileDescription = "an Ultima III party file";
        profile.PictureId = 1099;
        return profile;
    }();
    return profile;
}

const char* const CardTip = "Card to be used to vanquish Exodus.";

ControlSpec ObjectButton(int id, const QString& text, int x) {
    return {.Id = id,
            .Kind = ControlKind::PushButton,
            .Text = text,
            .X = x,
            .Y = 244,
            .W = 47,
            .H = 13};
}

} // namespace

CUltimaIII::CUltimaIII(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    // A party saved before any Open gives every character codes the lists know.
    SavedGame.Clear();
    Selector = {Id::Name, int(SavedGame.Characters.size()),
                [this](int k) { return std::span<char>(SavedGame.Characters[size_t(k)].Name); }};
    UseCharacterSelector(Selector);

    Armour = {Id::ArmourList, Id::ArmourQuantity, Names::Armours(), 1, "Cloth"};
    Weapons = {Id::WeaponList, Id::WeaponQuantity, Names::Weapons(), 1, "Dagger"};
    AddItemList(Armour);
    AddItemList(Weapons);

    const auto marks = [this]() -> quint8& { return Character().MarksAndCards; };
    const std::pair<int, int> bits[] = {{Id::Love, 0},  {Id::Sol, 1},   {Id::Moon, 2},
                                        {Id::Death, 3}, {Id::Force, 4}, {Id::Fire, 5},
                                        {Id::Snake, 6}, {Id::Kings, 7}};
    for (const auto& [id, bit] : bits)
        AddFlagBox(FlagBit(id, marks, bit));

    Places = {Names::GoToPlaces(),
              [this] {
                  return Names::Tile{Longitude, Latitude};
              },
              [this](const Names::Tile& tile) {
                  Longitude = tile.X;
                  Latitude = tile.Y;
              }};
    UseGoToPlaces(Places);

    OnPicked(Id::WeaponHeld, [this] { OnCodeSelChange(); });
    OnPicked(Id::ArmourWorn, [this] { OnCodeSelChange(); });
    OnClicked(Id::NewBoat, [this] {
        OnNewObject(Id::BoatPlace, Names::BoatPlaces(), "boat", CFile_WorldMap_U3::BoatTile);
    });
    OnClicked(Id::NewHorse, [this] {
        OnNewObject(Id::HorsePlace, Names::HorsePlaces(), "horse", CFile_WorldMap_U3::HorseTile);
    });
}

std::vector<ControlSpec> CUltimaIII::PageControls() const {
    // Player's statistics: labels at x 16, controls at x 58, one row every 13 units.
    const auto row = [](int i) { return 30 + 13 * i; };
    std::vector<ControlSpec> controls = {
        Group("Players Stats", 7, 9, 335, 222),
        Label("Name", 16, row(0), 40, Id::Name),
        NamesUpTo(DropList(Id::Name, 58, row(0), 48, {""},
                           "The names of your characters.\r\nChoose the character to edit."),
                  int(sizeof(CFile_Data_U3::Character::Name))),
        Label("Sex", 16, row(1), 40, Id::Sex),
        DropList(Id::Sex, 58, row(1), 48, {"Female", "Male", "Other"},
                 "The sex of the selected character."),
        Label("Class", 16, row(2), 40, Id::Class),
        DropList(Id::Class, 58, row(2), 48,
                 {"Fighter", "Ranger", "Wizard", "Barbarian", "Cleric", "Thief", "Druid",
                  "Alchemist", "Illusionist", "Lark", "Paladin"},
                 "The class of the selected character.\r\nEach has its advantages."),
        Label("Race", 16, row(3), 40, Id::Race),
        DropList(Id::Race, 58, row(3), 48, {"Human", "Elf", "Dwarf", "Hobbit", "Fuzzy"},
                 "The race of the selected character.\r\nEach has its advantages."),
        Label("Health", 16, row(4), 40, Id::Health),
        DropList(Id::Health, 58, row(4), 48, {"Good", "Dead", "Poisoned", "Asleep"},
                 "Your health condition."),
        Label("Hit/Max Hit", 16, row(5), 40, Id::HitPoints),
        Edit(Id::HitPoints, 58, row(5), 22,
             "The amount of damage the selected\r\ncharacter can absorb before death."),
        Edit(Id::MaxHitPoints, 85, row(5), 22),
        Label("Experience", 16, row(6), 40, Id::Experience),
        Edit(Id::Experience, 58, row(6), 22,
             "Experience determines the level\r\nof the selected character."),
        Label("Strength", 16, row(7), 40, Id::Strength),
        Edit(Id::Strength, 58, row(7), 22, "Determines the damage you inflict against monsters."),
        Label("Dexterity", 16, row(8), 40, Id::Dexterity),
        Edit(Id::Dexterity, 58, row(8), 22,
             "Determines the probability of successful attack, as well as the probability of "
             "avoiding attacks."),
        Label("Intelligence", 16, row(9), 40, Id::Intelligence),
        Edit(Id::Intelligence, 58, row(9), 22,
             "Affects the potency of offensive spells and the purchase price of goods in shops."),
        Label("Wisdom", 16, row(10), 40, Id::Wisdom),
        Edit(Id::Wisdom, 58, row(10), 22,
             "Determines the reliability of spell casting and the purchase price of the spells."),
        Label("Magic", 16, row(11), 40, Id::Magic),
        Edit(Id::Magic, 58, row(11), 22, "Determines the amount of mana your character has."),
        Label("Weapon", 16, 191, 38, Id::WeaponHeld),
        DropList(Id::WeaponHeld, 56, 191, 60, Names::Weapons(),
                 "The weapon the selected character is holding."),
        Label("Armour", 16, 205, 38, Id::ArmourWorn),
        DropList(Id::ArmourWorn, 56, 205, 60, Names::Armours(),
                 "The armour the selected character is wearing."),

        // What the character owns: one item at a time, its count beside it.
        Group("Equipment", 146, 18, 189, 44),
        Label("Armour", 154, 29, 32, Id::ArmourList),
        DropList(Id::ArmourList, 188, 29, 60, Names::Armours().mid(1),
                 "The armour the selected character owns."),
        Label("Quantity", 268, 29, 34, Id::ArmourQuantity),
        Edit(Id::ArmourQuantity, 305, 29, 22),
        Label("Weapons", 154, 45, 32, Id::WeaponList),
        DropList(Id::WeaponList, 188, 45, 60, Names::Weapons().mid(1),
                 "The weapons the selected character owns"),
        Label("Quantity", 268, 45, 34, Id::WeaponQuantity),
        Edit(Id::WeaponQuantity, 305, 45, 22),

        Group("Marks", 146, 65, 189, 44),
        CheckBox(Id::Force, "Force", 160, 78, 60,
                 "Walk through a force-field w/o taking any damage."),
        CheckBox(Id::Fire, "Fire", 250, 78, 60, "Walk through lava without taking any damage."),
        CheckBox(Id::Snake, "Snake", 160, 93, 60, "Lets you pass by the earth serpent."),
        CheckBox(Id::Kings, "Kings", 250, 93, 60, "Lets you gain more levels + h.p."),

        Group("Cards", 146, 113, 189, 45),
        CheckBox(Id::Love, "Love", 160, 126, 60, CardTip),
        CheckBox(Id::Sol, "Sol", 250, 126, 60, CardTip),
        CheckBox(Id::Moon, "Moon", 160, 141, 60, CardTip),
        CheckBox(Id::Death, "Death", 250, 141, 60, CardTip),

        Group("Miscellanous", 145, 161, 190, 63),
        Label("Food", 152, 174, 32, Id::Food),
        Edit(Id::Food, 186, 174, 28, "If food runs out your party will die."),
        Label("Gold", 152, 190, 32, Id::Gold),
        Edit(Id::Gold, 186, 190, 28, "Money"),
        Label("Torches", 152, 206, 32, Id::Torches),
        Edit(Id::Torches, 186, 206, 28, "A source of light when you're in dark areas."),
        Label("Magic Gems", 232, 174, 66, Id::MagicGems),
        Edit(Id::MagicGems, 301, 174, 22, "Used to view the surrounding area."),
        Label("Skull Keys", 232, 190, 66, Id::SkullKeys),
        Edit(Id::SkullKeys, 301, 190, 22, "Unlock doors"),
        Label("Time Stop Powder", 232, 206, 66, Id::TimeStopPowder),
        Edit(Id::TimeStopPowder, 301, 206, 22, "Stops the time for everyone else except you."),

        // Objects written into the world map file, beside the place picked.
        Group("Objets Creation", 7, 234, 263, 29),
        ObjectButton(Id::NewBoat, "New Boat at", 14),
        DropList(Id::BoatPlace, 66, 244, 65, Names::BoatEntries(),
                 "Creates a new boat near the location you specify. Boats are the only way to "
                 "travel seas."),
        ObjectButton(Id::NewHorse, "New Horse at", 142),
        DropList(Id::HorsePlace, 194, 244, 65, Names::HorseEntries(),
                 "Creates a new horse near the location you specify. Horses allow your character "
                 "to  move faster on land."),

        Group("General", 369, 152, 106, 61),
        Label("Moves", 375, 164, 32, Id::Moves),
        Edit(Id::Moves, 409, 164, 60, "The amount of moves your character has taken."),
        Label("Location", 375, 179, 32, Id::Longitude),
        Edit(Id::Longitude, 409, 179, 20, "Longitude (0 to 64)"),
        Edit(Id::Latitude, 449, 179, 20, "Latitude (0 to 64)"),
        Label("Go to", 375, 194, 22, PageControl::GoTo),
        DropList(PageControl::GoTo, 398, 194, 72, Names::GoToEntries(),
                 "To go somewhere, your party must be outside (not in dungeon)"),
    };
    // Controls a screen reader would otherwise read alike or not at all.
    NameForScreenReaders(controls, {
                                       {Id::HitPoints, "Hit points"},
                                       {Id::MaxHitPoints, "Maximum hit points"},
                                       {Id::ArmourWorn, "Armour worn"},
                                       {Id::ArmourList, "Armour owned"},
                                       {Id::ArmourQuantity, "Armour quantity"},
                                       {Id::WeaponQuantity, "Weapon quantity"},
                                       {Id::Longitude, "Longitude"},
                                       {Id::Latitude, "Latitude"},
                                       {Id::BoatPlace, "Place for a new boat"},
                                       {Id::HorsePlace, "Place for a new horse"},
                                   });
    return controls;
}

void CUltimaIII::DeclareExchange(DataExchange& dx) {
    // The designed order: an exchange stops at, and reports, the first field refused.
    // The character list and the marks and cards boxes are kept by the page framework.
    dx.Combo(Id::ArmourWorn, ArmourWorn);
    dx.Combo(Id::ArmourList, Armour.Text);
    dx.Unsigned(Id::ArmourQuantity, ArmourQuantity, 0, 99);
    dx.Combo(Id::Class, Class);
    dx.Unsigned(Id::Dexterity, Dexterity, 0, 99);
    dx.Unsigned(Id::Food, Food, 0, 9999);
    dx.Unsigned(Id::MagicGems, MagicGems, 0, 99);
    dx.Unsigned(Id::Gold, Gold, 0, 9999);
    dx.Combo(Id::Health, Health);
    dx.Unsigned(Id::HitPoints, HitPoints, 0, 9999);
    dx.Unsigned(Id::Intelligence, Intelligence, 0, 99);
    dx.Unsigned(Id::SkullKeys, SkullKeys, 0, 99);
    dx.Combo(PageControl::GoTo, GoToText);
    dx.Unsigned(Id::MaxHitPoints, MaxHitPoints, 0, 9999);
    dx.Unsigned(Id::TimeStopPowder, TimeStopPowder, 0, 99);
    dx.Combo(Id::Race, Race);
    dx.Combo(Id::Sex, Sex);
    dx.Unsigned(Id::Strength, Strength, 0, 99);
    dx.Unsigned(Id::Torches, Torches, 0, 99);
    dx.Combo(Id::WeaponList, Weapons.Text);
    dx.Unsigned(Id::WeaponQuantity, WeaponQuantity, 0, 99);
    dx.Combo(Id::WeaponHeld, WeaponHeld);
    dx.Unsigned(Id::Wisdom, Wisdom, 0, 99);
    dx.Unsigned(Id::Experience, Experience, 0, 9999);
    // The world map is 64 x 64: 64 would be a place off the map.
    dx.Unsigned(Id::Longitude, Longitude, 0, 63);
    dx.Unsigned(Id::Latitude, Latitude, 0, 63);
    // What four packed decimal digits hold.
    dx.Unsigned(Id::Moves, Moves, 0, 9999);
    dx.Text(PageControl::Status, StatusText);
    dx.Unsigned(Id::Magic, Magic, 0, 99);
    dx.Combo(Id::BoatPlace, BoatPlace);
    dx.Combo(Id::HorsePlace, HorsePlace);
}

void CUltimaIII::DeclareMapping(FieldMapping& map) {
    CFile_Data_U3& r = SavedGame;
    map.Number(Moves, r.Moves);
    map.Number(Longitude, r.Longitude);
    map.Number(Latitude, r.Latitude);

    // The selected character's fields, found anew at each commit and refresh.
    using C = CFile_Data_U3::Character;
    const auto character = FieldMapping::FieldsOf([this]() -> auto& { return Character(); });
    map.Number(HitPoints, character(&C::HitPoints));
    map.Number(MaxHitPoints, character(&C::MaxHitPoints));
    map.Number(Experience, character(&C::Experience));
    map.Number(Strength, character(&C::Strength));
    map.Number(Dexterity, character(&C::Dexterity));
    map.Number(Intelligence, character(&C::Intelligence));
    map.Number(Wisdom, character(&C::Wisdom));
    map.Number(Magic, character(&C::MagicPoints));
    map.Number(TimeStopPowder, character(&C::TimeStopPowder));
    map.Number(SkullKeys, character(&C::SkullKeys));
    map.Number(MagicGems, character(&C::MagicGems));
    map.Number(Gold, character(&C::Gold));
    map.Number(Food, character(&C::Food));
    map.Number(Torches, character(&C::Torches));

    Names::Sexes().Bind(map, Sex, character(&C::Sex));
    Names::Classes().Bind(map, Class, character(&C::Class));
    Names::Healths().Bind(map, Health, character(&C::Health));
    Names::Races().Bind(map, Race, character(&C::Race));
    Names::WeaponCodes().Bind(map, WeaponHeld, character(&C::WeaponHeld));
    Names::ArmourCodes().Bind(map, ArmourWorn, character(&C::ArmourWorn));

    // Each quantity edit shows the count of the item its list selects.
    map.Count(ArmourQuantity, character(&C::ArmourCounts), Armour);
    map.Count(WeaponQuantity, character(&C::WeaponCounts), Weapons);
}

QList<int> CUltimaIII::KillFocusControls() const {
    return {Id::HitPoints,  Id::MaxHitPoints,   Id::Experience,     Id::Strength,
            Id::Dexterity,  Id::Intelligence,   Id::Magic,          Id::Food,
            Id::Torches,    Id::MagicGems,      Id::Gold,           Id::TimeStopPowder,
            Id::SkullKeys,  Id::ArmourQuantity, Id::WeaponQuantity, Id::Longitude,
            Id::Latitude,   Id::Moves,          Id::Wisdom,         Id::Name,
            Id::Sex,        Id::Class,          Id::Race,           Id::ArmourList,
            Id::WeaponList, Id::Health,         PageControl::GoTo,  Id::BoatPlace,
            Id::HorsePlace, Id::WeaponHeld,     Id::ArmourWorn};
}

QList<int> CUltimaIII::SetFocusControls() const {
    // Every field but the character list.
    QList<int> ids = KillFocusControls();
    ids.removeOne(Id::Name);
    return ids;
}

void CUltimaIII::OnCodeSelChange() {
    // The commit stores the code of the entry picked, with the edits shown so far.
    if (CommitControls())
        RefreshControls();
}

void CUltimaIII::OnNewObject(int listId, const UltimaIIINames::PlaceTable& places,
                             const QString& kind, quint8 tile) {
    if (!UpdateData(true))
        return;
    const QString text = listId == Id::BoatPlace ? BoatPlace : HorsePlace;
    for (const auto& [name, position] : places) {
        if (name == text) {
            PlaceMapObject(position.X, position.Y, kind, tile);
            break;
        }
    }
    UpdateData(false);
}

void CUltimaIII::PlaceMapObject(quint32 x, quint32 y, const QString& kind, quint8 tile) {
    // Nothing is changed, and the program carries on, unless the whole map was written.
    const QString exePath = GetExePath();
    if (exePath.isEmpty()) {
        StatusText = "No Ultima III executable set: use Set Exe first";
        return;
    }
    const QString path = CFile_WorldMap_U3::FindBeside(exePath);
    if (path.isEmpty()) {
        StatusText = QStringLiteral("%1 not found beside %2")
                         .arg(CFile_WorldMap_U3::FileName,
                              QFileInfo(QDir::fromNativeSeparators(exePath)).fileName());
        return;
    }
    CFile_WorldMap_U3 map;
    if (!map.Read(path)) {
        StatusText = SavedGameSession::ReadProblemText(path, map.LastProblem(), "the world map");
        return;
    }
    map.Tile(int(x), int(y)) = tile;
    // Placing an object is a save like any other: the map as it was is kept first.
    if (const auto failure = GetSession().WriteWithBackup(map, path)) {
        StatusText = QStringLiteral("%1 cannot be written (%2)")
                         .arg(QFileInfo(path).fileName(), failure->Reason);
        return;
    }
    StatusText = kind + " created!";
}
