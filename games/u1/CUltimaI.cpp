#include "games/u1/CUltimaI.h"

#include "games/u1/UltimaINames.h"
#include "platform/TemplateBuilders.h"

namespace {

namespace Id = UltimaIControl;
using namespace TemplateBuilders;

const quint32 MaxLE16 = 65535;

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima I", ":/res/ultima1.png");
        profile.OpenFilter = "Ultima I Saved Game | player*.u1||";
        profile.SaveAsFilter = profile.OpenFilter;
        profile.SaveAsExtension = "u1";
        profile.FileDescription = "an Ultima I saved game";
        return profile;
    }();
    return profile;
}

const char* const LocationTip =
    "Your character's location (Y/X).\r\nYou must be overground when you change location.";

} // namespace

CUltimaI::CUltimaI(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaINames::Spells(), 6, "Blink"};
    Armour = {Id::ArmourList, Id::ArmourQuantity, UltimaINames::Armours(), 0, "Leather Armor"};
    Weapons = {Id::WeaponList, Id::WeaponQuantity, UltimaINames::Weapons(), 0, "Daggers"};
    AddItemList(Spells);
    AddItemList(Armour);
    AddItemList(Weapons);
}

std::vector<ControlSpec> CUltimaI::PageControls() const {
    // Player's statistics: labels at x 16, controls at x 58, one row every 16 units.
    const auto row = [](int i) { return 22 + 16 * i; };
    std::vector<ControlSpec> controls = {
        Group("Players Stats", 7, 9, 116, 218),
        Label("Name", 16, row(0), 40, Id::Name),
        NameEdit(Id::Name, 58, row(0), 48, 16, "The name of your character."),
        Label("Sex", 16, row(1), 40, Id::Sex),
        DropList(Id::Sex, 58, row(1), 48, {"Female", "Male"}, "The sex of your character."),
        Label("Class", 16, row(2), 40, Id::Class),
        DropList(Id::Class, 58, row(2), 48, {"Fighter", "Clerc", "Wizard", "Thief"},
                 "The class of your character.\r\nEach has its advantages."),
        Label("Race", 16, row(3), 40, Id::Race),
        DropList(Id::Race, 58, row(3), 48, {"Human", "Elf", "Dwarf", "Bobbit"},
                 "The race of your character.\r\nEach has its advantages."),
        Label("Hit", 16, row(4), 40, Id::HitPoints),
        Edit(Id::HitPoints, 58, row(4), 22,
             "The amount of damage your character can absorb before death.\r\nMaximum HP value is "
             "9999."),
        Label("Experience", 16, row(5), 40, Id::Experience),
        Edit(Id::Experience, 58, row(5), 22, "Determines your character's level."),
        Label("Strength", 16, row(6), 40, Id::Strength),
        Edit(Id::Strength, 58, row(6), 22, "Determines the severity of your blows."),
        Label("Agility", 16, row(7), 40, Id::Agility),
        Edit(Id::Agility, 58, row(7), 22,
             "Determines the probability of successful attack,\r\nas well as the probability of "
             "avoiding attacks."),
        Label("Stamina", 16, row(8), 40, Id::Stamina),
        Edit(Id::Stamina, 58, row(8), 22, "Increases the defense against monsters."),
        Label("Charisma", 16, row(9), 40, Id::Charisma),
        Edit(Id::Charisma, 58, row(9), 22,
             "Affects the selling price of one's\r\npossessions at shops."),
        Label("Wisdom", 16, row(10), 40, Id::Wisdom),
        Edit(
            Id::Wisdom, 58, row(10), 22,
            "Determines the reliability of spell casting\r\nand the purchase price of the spells."),
        Label("Intelligence", 16, row(11), 40, Id::Intelligence),
        Edit(
            Id::Intelligence, 58, row(11), 22,
            "Affects the potency of offensive spells and the\r\npurchase price of goods in shops."),

        // Equipment: one item at a time, its count beside it.
        Group("Equipment", 130, 9, 203, 71),
        Label("Spells", 138, 24, 36, Id::SpellList),
        {.Id = Id::SpellList,
         .Kind = ControlKind::SortedDropList,
         .X = 176,
         .Y = 24,
         .W = 60,
         .H = 12,
         .Entries = UltimaINames::Spells(),
         .Tip = "Spells in alphabetical order."},
        Label("Quantity", 258, 24, 38, Id::SpellQuantity),
        Edit(Id::SpellQuantity, 299, 24, 22),
        Label("Armour", 138, 42, 36, Id::ArmourList),
        DropList(Id::ArmourList, 176, 42, 60, UltimaINames::Armours().mid(0, 5),
                 "Armour from worst to the best."),
        Label("Quantity", 258, 42, 38, Id::ArmourQuantity),
        Edit(Id::ArmourQuantity, 299, 42, 22),
        Label("Weapons", 138, 60, 36, Id::WeaponList),
        DropList(Id::WeaponList, 176, 60, 60, UltimaINames::Weapons().mid(0, 15),
                 "Weapons from worst to the best."),
        Label("Quantity", 258, 60, 38, Id::WeaponQuantity),
        Edit(Id::WeaponQuantity, 299, 60, 22),

        Group("Miscellanous", 130, 83, 204, 62),
        Label("Food", 138, 96, 44, Id::Food),
        Edit(Id::Food, 184, 96, 28, "If food runs out your\r\ncharacter will die."),
        Label("Coins", 236, 96, 50, Id::Coins),
        Edit(Id::Coins, 290, 96, 28, "Money."),
        Label("Red Gem", 138, 112, 44, Id::RedGems),
        Edit(Id::RedGems, 184, 112, 28),
        Label("Green Gem", 236, 112, 50, Id::GreenGems),
        Edit(Id::GreenGems, 290, 112, 28),
        Label("Blue Gem", 138, 128, 44, Id::BlueGems),
        Edit(Id::BlueGems, 184, 128, 28),
        Label("White Gem", 236, 128, 50, Id::WhiteGems),
        Edit(Id::WhiteGems, 290, 128, 28),

        Group("Travel Transports", 130, 150, 204, 77),
        Label("Horse", 138, 163, 44, Id::Horses),
        ReadOnlyEdit(Id::Horses, 184, 163, 28),
        Label("Cart", 236, 163, 50, Id::Carts),
        ReadOnlyEdit(Id::Carts, 290, 163, 28),
        Label("Raft", 138, 178, 44, Id::Rafts),
        ReadOnlyEdit(Id::Rafts, 184, 178, 28),
        Label("Frigate", 236, 178, 50, Id::Frigates),
        ReadOnlyEdit(Id::Frigates, 290, 178, 28),
        Label("Aircar", 138, 193, 44, Id::Aircars),
        ReadOnlyEdit(Id::Aircars, 184, 193, 28),
        Label("Shuttle", 236, 193, 50, Id::Shuttles),
        ReadOnlyEdit(Id::Shuttles, 290, 193, 28),
        Label("Time Machine", 138, 208, 44, Id::TimeMachines),
        ReadOnlyEdit(Id::TimeMachines, 184, 208, 28),
        Label("Enmy Ships", 236, 208, 50, Id::EnemyShips),
        Edit(Id::EnemyShips, 290, 208, 28),

        Group("General", 369, 152, 106, 56),
        Label("Location", 376, 168, 32, Id::LocationY),
        Edit(Id::LocationY, 409, 168, 20, LocationTip),
        Edit(Id::LocationX, 449, 168, 20, LocationTip),
        Label("Go to", 376, 186, 22, PageControl::GoTo),
        DropList(PageControl::GoTo, 399, 186, 72, UltimaINames::GoToPlaces(), LocationTip),
    };
    // Controls a screen reader would otherwise read alike or not at all.
    NameForScreenReaders(controls, {
                                       {Id::SpellQuantity, "Spell quantity"},
                                       {Id::ArmourQuantity, "Armour quantity"},
                                       {Id::WeaponQuantity, "Weapon quantity"},
                                       {Id::LocationY, "Location Y"},
                                       {Id::LocationX, "Location X"},
                                   });
    return controls;
}

void CUltimaI::DeclareExchange(DataExchange& dx) {
    // The designed order: an exchange stops at, and reports, the first field refused.
    dx.Unsigned(Id::Agility, Agility, 0, 99);
    dx.Unsigned(Id::Aircars, Aircars, 0, MaxLE16);
    dx.Combo(Id::ArmourList, Armour.Text);
    dx.Unsigned(Id::ArmourQuantity, ArmourQuantity, 0, 99);
    dx.Unsigned(Id::Carts, Carts, 0, MaxLE16);
    dx.Unsigned(Id::Charisma, Charisma, 0, 99);
    dx.Combo(Id::Class, Class);
    dx.Unsigned(Id::Coins, Coins, 0, 9999);
    dx.Unsigned(Id::EnemyShips, EnemyShips, 0, 99);
    dx.Unsigned(Id::Food, Food, 0, 9999);
    dx.Unsigned(Id::Frigates, Frigates, 0, MaxLE16);
    dx.Unsigned(Id::BlueGems, BlueGems, 0, MaxLE16);
    dx.Unsigned(Id::GreenGems, GreenGems, 0, MaxLE16);
    dx.Unsigned(Id::RedGems, RedGems, 0, MaxLE16);
    dx.Unsigned(Id::WhiteGems, WhiteGems, 0, MaxLE16);
    dx.Unsigned(Id::Horses, Horses, 0, MaxLE16);
    dx.Unsigned(Id::HitPoints, HitPoints, 0, 9999);
    dx.Unsigned(Id::Intelligence, Intelligence, 0, 99);
    dx.Unsigned(Id::LocationY, LocationY, 0, MaxLE16);
    dx.Unsigned(Id::LocationX, LocationX, 0, MaxLE16);
    dx.Combo(PageControl::GoTo, GoToText);
    dx.Name(Id::Name, Name);
    dx.Combo(Id::Race, Race);
    dx.Unsigned(Id::Rafts, Rafts, 0, MaxLE16);
    dx.Combo(Id::Sex, Sex);
    dx.Unsigned(Id::Shuttles, Shuttles, 0, MaxLE16);
    dx.Combo(Id::SpellList, Spells.Text);
    dx.Unsigned(Id::SpellQuantity, SpellQuantity, 0, 99);
    dx.Unsigned(Id::Stamina, Stamina, 0, 99);
    dx.Text(PageControl::Status, StatusText);
    dx.Unsigned(Id::Strength, Strength, 0, 99);
    dx.Unsigned(Id::TimeMachines, TimeMachines, 0, MaxLE16);
    dx.Combo(Id::WeaponList, Weapons.Text);
    dx.Unsigned(Id::WeaponQuantity, WeaponQuantity, 0, 99);
    dx.Unsigned(Id::Wisdom, Wisdom, 0, 99);
    dx.Unsigned(Id::Experience, Experience, 0, 9999);
}

void CUltimaI::DeclareMapping(FieldMapping& map) {
    CFile_Data_U1& r = SavedGame;
    map.Name(Name, r.Name);
    UltimaINames::Sexes().Bind(map, Sex, r.Sex);
    UltimaINames::Classes().Bind(map, Class, r.Class);
    UltimaINames::Races().Bind(map, Race, r.Race);
    map.Number(HitPoints, r.HitPoints);
    map.Number(Strength, r.Strength);
    map.Number(Agility, r.Agility);
    map.Number(Stamina, r.Stamina);
    map.Number(Charisma, r.Charisma);
    map.Number(Wisdom, r.Wisdom);
    map.Number(Intelligence, r.Intelligence);
    map.Number(Coins, r.Coins);
    map.Number(Experience, r.Experience);
    map.Number(Food, r.Food);
    map.Number(RedGems, r.RedGems);
    map.Number(GreenGems, r.GreenGems);
    map.Number(BlueGems, r.BlueGems);
    map.Number(WhiteGems, r.WhiteGems);
    map.Number(Horses, r.Horses);
    map.Number(Carts, r.Carts);
    map.Number(Rafts, r.Rafts);
    map.Number(Frigates, r.Frigates);
    map.Number(Aircars, r.Aircars);
    map.Number(Shuttles, r.Shuttles);
    map.Number(TimeMachines, r.TimeMachines);
    map.Number(EnemyShips, r.EnemyShips);

    // Each quantity edit shows the count of the item its list selects.
    map.Count(SpellQuantity, r.SpellCounts, Spells);
    map.Count(ArmourQuantity, r.ArmourCounts, Armour);
    map.Count(WeaponQuantity, r.WeaponCounts, Weapons);

    // The game keeps the position twice; an edit writes both copies.
    map.Bind(
        LocationY, [&r] { return r.LocationY; },
        [&r](quint32 value) { r.LocationY = r.LocationYCopy = value; });
    map.Bind(
        LocationX, [&r] { return r.LocationX; },
        [&r](quint32 value) { r.LocationX = r.LocationXCopy = value; });
}

QList<int> CUltimaI::KillFocusControls() const {
    return {Id::Name,           Id::HitPoints,      Id::Experience, Id::Strength,
            Id::Intelligence,   Id::Food,           Id::Horses,     Id::SpellQuantity,
            Id::ArmourQuantity, Id::WeaponQuantity, Id::LocationY,  Id::LocationX,
            Id::Stamina,        Id::Wisdom,         Id::Agility,    Id::Charisma,
            Id::Coins,          Id::RedGems,        Id::GreenGems,  Id::BlueGems,
            Id::WhiteGems,      Id::Rafts,          Id::EnemyShips, Id::Sex,
            Id::Class,          Id::Race,           Id::SpellList,  Id::ArmourList,
            Id::WeaponList,     PageControl::GoTo};
}

QList<int> CUltimaI::SetFocusControls() const {
    // Every field checks the file for a change, as on the other pages.
    return KillFocusControls();
}
