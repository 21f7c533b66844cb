#include "games/u1/CUltimaI.h"

#include "games/u1/UltimaINames.h"
#include "platform/TemplateBuilders.h"

namespace {

namespace Id = UltimaIControl;
using namespace TemplateBuilders;

// The profile is built by the lambda on the first call and kept for the life of the program, so
// the returned reference stays good for every page made from it. Inside the lambda a local of the
// same name hides the static one, which is not yet initialised at that point.
const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima I", ":/res/ultima1.png");
        profile.OpenFilter = "Ultima I Saved Game | player*.u1||";
        // Copied from the filter set just above, so the order of these two lines matters: swapped,
        // the save dialog would get whatever MakeGameProfile had put there.
        profile.SaveAsFilter = profile.OpenFilter;
        profile.SaveAsExtension = "u1";
        profile.FileDescription = "an Ultima I saved game";
        return profile;
    }();
    return profile;
}

// Shared by three controls, the Y box, the X box and the list of places, since all of them change
// the position.
const char* const LocationTip =
    "Your character's location (Y/X).\r\nYou must be overground when you change location.";

} // namespace

// The base class is constructed before SavedGame and the item lists exist, so it is handed only
// the static profile. The lists are filled in the body, once they have been constructed. The sex
// set here goes into this page's own record alone; a record from NewRecord starts with 0.
CUltimaI::CUltimaI(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    // The 6 is the zero-based place in the file's order, not in the list on screen: Open 0, Unlock
    // 1, Magic Missile 2, Steal 3, Ladder Down 4, Ladder Up 5, Blink 6. The screen list is sorted,
    // which puts Blink first there. Number and name must be changed together.
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaINames::Spells(), 6, "Blink"};
    // Armour is listed unsorted, so its first entry is also item 0 of the file. The full name list
    // is given here, while the drop list in DeclareRows takes just the first five, the ones that
    // have a count in the file.
    Armour = {Id::ArmourList, Id::ArmourQuantity, UltimaINames::Armours(), 0, "Leather Armor"};
    // As with armour, screen order is file order; the drop list is cut to the fifteen weapons the
    // file counts.
    Weapons = {Id::WeaponList, Id::WeaponQuantity, UltimaINames::Weapons(), 0, "Daggers"};
    // An unopened page shows, and would save, a female character: the first of the list.
    SavedGame.Sex = 1;
}

// Each Bound row pairs a control with its field: Party names a fixed field, while Picked names an
// array whose element follows the choice in the given ItemList. With Blink picked, the quantity
// box stands for spellCounts element 6, at 0x082 + 12 = 0x08E. Item indexes must therefore match
// the array order in the record, whatever order the list shows.
std::vector<PageRow> CUltimaI::DeclareRows() {
    // Player's statistics: labels at x 16, controls at x 58, one row every 16 units.
    const auto row = [](int i) { return 22 + 16 * i; };
    // In the statistics column row(0) is 22 and row(11) is 22 + 176 = 198, inside the group that
    // runs from 9 to 227. The three quantity boxes carry the same label, so Named gives each a
    // name that tells them apart; the X box needs one because it has no label. The position copies
    // have no controls of their own: AlsoStoredIn ties them to the Y and X boxes.
    return {
        Group("Players Stats", 7, 9, 116, 218),
        Bound(NameEdit(Id::Name, 58, row(0), 48, 16, "The name of your character."), Party("name"))
            .Labelled(Label("Name", 16, row(0), 40)),
        Bound(DropList(Id::Sex, 58, row(1), 48, UltimaINames::Sexes().Texts(),
                       "The sex of your character."),
              Party("sex"))
            .Labelled(Label("Sex", 16, row(1), 40)),
        Bound(DropList(Id::Class, 58, row(2), 48, UltimaINames::Classes().Texts(),
                       "The class of your character.\r\nEach has its advantages."),
              Party("class"))
            .Labelled(Label("Class", 16, row(2), 40)),
        Bound(DropList(Id::Race, 58, row(3), 48, UltimaINames::Races().Texts(),
                       "The race of your character.\r\nEach has its advantages."),
              Party("race"))
            .Labelled(Label("Race", 16, row(3), 40)),
        Bound(Edit(Id::HitPoints, 58, row(4), 22,
                   "The amount of damage your character can absorb before death.\r\nMaximum HP "
                   "value is 9999."),
              Party("hitPoints"))
            .Labelled(Label("Hit", 16, row(4), 40)),
        Bound(Edit(Id::Experience, 58, row(5), 22, "Determines your character's level."),
              Party("experience"))
            .Labelled(Label("Experience", 16, row(5), 40)),
        Bound(Edit(Id::Strength, 58, row(6), 22, "Determines the severity of your blows."),
              Party("strength"))
            .Labelled(Label("Strength", 16, row(6), 40)),
        Bound(Edit(Id::Agility, 58, row(7), 22,
                   "Determines the probability of successful attack,\r\nas well as the "
                   "probability of avoiding attacks."),
              Party("agility"))
            .Labelled(Label("Agility", 16, row(7), 40)),
        Bound(Edit(Id::Stamina, 58, row(8), 22, "Increases the defense against monsters."),
              Party("stamina"))
            .Labelled(Label("Stamina", 16, row(8), 40)),
        Bound(Edit(Id::Charisma, 58, row(9), 22,
                   "Affects the selling price of one's\r\npossessions at shops."),
              Party("charisma"))
            .Labelled(Label("Charisma", 16, row(9), 40)),
        Bound(Edit(Id::Wisdom, 58, row(10), 22,
                   "Determines the reliability of spell casting\r\nand the purchase price of the "
                   "spells."),
              Party("wisdom"))
            .Labelled(Label("Wisdom", 16, row(10), 40)),
        Bound(Edit(Id::Intelligence, 58, row(11), 22,
                   "Affects the potency of offensive spells and the\r\npurchase price of goods in "
                   "shops."),
              Party("intelligence"))
            .Labelled(Label("Intelligence", 16, row(11), 40)),

        // Equipment: one item at a time, its count beside it.
        Group("Equipment", 130, 9, 203, 71),
        Picker({.Id = Id::SpellList,
                .Kind = ControlKind::SortedDropList,
                .X = 176,
                .Y = 24,
                .W = 60,
                .H = 12,
                .Entries = UltimaINames::Spells(),
                .Tip = "Spells in alphabetical order."},
               Spells)
            .Labelled(Label("Spells", 138, 24, 36)),
        Bound(Edit(Id::SpellQuantity, 299, 24, 22), Picked("spellCounts", Spells))
            .Labelled(Label("Quantity", 258, 24, 38))
            .Named("Spell quantity"),
        Picker(DropList(Id::ArmourList, 176, 42, 60, UltimaINames::Armours().mid(0, 5),
                        "Armour from worst to the best."),
               Armour)
            .Labelled(Label("Armour", 138, 42, 36)),
        Bound(Edit(Id::ArmourQuantity, 299, 42, 22), Picked("armourCounts", Armour))
            .Labelled(Label("Quantity", 258, 42, 38))
            .Named("Armour quantity"),
        Picker(DropList(Id::WeaponList, 176, 60, 60, UltimaINames::Weapons().mid(0, 15),
                        "Weapons from worst to the best."),
               Weapons)
            .Labelled(Label("Weapons", 138, 60, 36)),
        Bound(Edit(Id::WeaponQuantity, 299, 60, 22), Picked("weaponCounts", Weapons))
            .Labelled(Label("Quantity", 258, 60, 38))
            .Named("Weapon quantity"),

        Group("Miscellanous", 130, 83, 204, 62),
        Bound(Edit(Id::Food, 184, 96, 28, "If food runs out your\r\ncharacter will die."),
              Party("food"))
            .Labelled(Label("Food", 138, 96, 44)),
        Bound(Edit(Id::Coins, 290, 96, 28, "Money."), Party("coins"))
            .Labelled(Label("Coins", 236, 96, 50)),
        Bound(Edit(Id::RedGems, 184, 112, 28), Party("redGems"))
            .Labelled(Label("Red Gem", 138, 112, 44)),
        Bound(Edit(Id::GreenGems, 290, 112, 28), Party("greenGems"))
            .Labelled(Label("Green Gem", 236, 112, 50)),
        Bound(Edit(Id::BlueGems, 184, 128, 28), Party("blueGems"))
            .Labelled(Label("Blue Gem", 138, 128, 44)),
        Bound(Edit(Id::WhiteGems, 290, 128, 28), Party("whiteGems"))
            .Labelled(Label("White Gem", 236, 128, 50)),

        // Travel Transports: shown, not typed, but for the enemy ships. Leaving the horses or
        // the rafts checks the page, as leaving a typed field does.
        Group("Travel Transports", 130, 150, 204, 77),
        Bound(ReadOnlyEdit(Id::Horses, 184, 163, 28), Party("horses"))
            .Labelled(Label("Horse", 138, 163, 44))
            .ValidatedOnLeave(),
        Bound(ReadOnlyEdit(Id::Carts, 290, 163, 28), Party("carts"))
            .Labelled(Label("Cart", 236, 163, 50)),
        Bound(ReadOnlyEdit(Id::Rafts, 184, 178, 28), Party("rafts"))
            .Labelled(Label("Raft", 138, 178, 44))
            .ValidatedOnLeave(),
        Bound(ReadOnlyEdit(Id::Frigates, 290, 178, 28), Party("frigates"))
            .Labelled(Label("Frigate", 236, 178, 50)),
        Bound(ReadOnlyEdit(Id::Aircars, 184, 193, 28), Party("aircars"))
            .Labelled(Label("Aircar", 138, 193, 44)),
        Bound(ReadOnlyEdit(Id::Shuttles, 290, 193, 28), Party("shuttles"))
            .Labelled(Label("Shuttle", 236, 193, 50)),
        Bound(ReadOnlyEdit(Id::TimeMachines, 184, 208, 28), Party("timeMachines"))
            .Labelled(Label("Time Machine", 138, 208, 44)),
        Bound(Edit(Id::EnemyShips, 290, 208, 28), Party("enemyShips"))
            .Labelled(Label("Enmy Ships", 236, 208, 50)),

        // General: the position, which the game keeps twice.
        Group("General", 369, 152, 106, 56),
        Bound(Edit(Id::LocationY, 409, 168, 20, LocationTip), Party("latitude"))
            .Labelled(Label("Location", 376, 168, 32))
            .Named("Location Y")
            .AlsoStoredIn(Party("latitudeCopy")),
        Bound(Edit(Id::LocationX, 449, 168, 20, LocationTip), Party("longitude"))
            .Named("Location X")
            .AlsoStoredIn(Party("longitudeCopy")),
        GoToList(DropList(PageControl::GoTo, 399, 186, 72, UltimaINames::GoToPlaces(), LocationTip))
            .Labelled(Label("Go to", 376, 186, 22)),
    };
}

// The list holds every id in UltimaIControl plus the shared GoTo and Status, so a new control
// needs a place here as well as a row. Order decides which problem the user hears about: with
// agility and strength both at 120, over their limit of 99, agility is the one reported. Each item
// list stands directly before its quantity box, whose field depends on the item picked; keep those
// pairs together when adding entries.
QList<int> CUltimaI::ExchangeOrder() const {
    // The designed order: an exchange stops at, and reports, the first field refused.
    return {Id::Agility,       Id::Aircars,
            Id::ArmourList,    Id::ArmourQuantity,
            Id::Carts,         Id::Charisma,
            Id::Class,         Id::Coins,
            Id::EnemyShips,    Id::Food,
            Id::Frigates,      Id::BlueGems,
            Id::GreenGems,     Id::RedGems,
            Id::WhiteGems,     Id::Horses,
            Id::HitPoints,     Id::Intelligence,
            Id::LocationY,     Id::LocationX,
            PageControl::GoTo, Id::Name,
            Id::Race,          Id::Rafts,
            Id::Sex,           Id::Shuttles,
            Id::SpellList,     Id::SpellQuantity,
            Id::Stamina,       PageControl::Status,
            Id::Strength,      Id::TimeMachines,
            Id::WeaponList,    Id::WeaponQuantity,
            Id::Wisdom,        Id::Experience};
}
