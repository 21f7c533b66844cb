#include "games/u2/CUltimaII.h"

#include "games/u2/UltimaIINames.h"
#include "platform/TemplateBuilders.h"

#include <algorithm>
#include <iterator>

namespace {

namespace Id = UltimaIIControl;
using namespace TemplateBuilders;

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima II", ":/res/ultima2.png");
        profile.OpenFilter = "Ultima II Saved Game | player*||";
        profile.SaveAsFilter = profile.OpenFilter;
        // The game's file is PLAYER, without an extension, so Save-As adds none.
        profile.SaveAsExtension = "";
        profile.FileDescription = "an Ultima II player file";
        profile.PictureId = 1101;
        return profile;
    }();
    return profile;
}

// The item edits in the record's order of item counts.
const int ItemIds[] = {Id::Rings,       Id::Wands,        Id::Staff,      Id::Boots,
                       Id::Cloaks,      Id::Helms,        Id::Gems,       Id::Ankhs,
                       Id::RedGems,     Id::SkullKeys,    Id::GreenGem,   Id::BrassButtons,
                       Id::BlueTassles, Id::StrangeCoins, Id::GreenIdols, Id::TriLithiums};

// The world map is 64 x 64, and the game keeps the position as plain bytes.
const quint32 MaxCoordinate = 63;

} // namespace

CUltimaII::CUltimaII(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaIINames::Spells(), 0, "Light"};
    Armour = {Id::ArmourList, Id::ArmourQuantity, UltimaIINames::Armours(), 0, "Cloth"};
    Weapons = {Id::WeaponList, Id::WeaponQuantity, UltimaIINames::Weapons(), 0, "Dagger"};
    AddItemList(Spells);
    AddItemList(Armour);
    AddItemList(Weapons);
}

quint32& CUltimaII::Item(int id) {
    const auto found = std::find(std::begin(ItemIds), std::end(ItemIds), id);
    Q_ASSERT(found != std::end(ItemIds));
    return Items[size_t(std::distance(std::begin(ItemIds), found))];
}

std::vector<ControlSpec> CUltimaII::PageControls() const {
    // Player's statistics: labels at x 16, controls at x 58, one row every 14 units.
    const auto stat = [](int i) { return 21 + 14 * i; };
    // Miscellanous: five rows in two columns.
    const auto misc = [](int i) { return 95 + 15 * i; };
    // Items: three rows in four columns.
    const auto item = [](int i) { return 207 + 15 * i; };
    std::vector<ControlSpec> controls = {
        Group("Player Stats", 7, 9, 110, 182),
        Label("Name", 16, stat(0), 40, Id::Name),
        NameEdit(Id::Name, 58, stat(0), 47, 16, "The name of your character."),
        Label("Sex", 16, stat(1), 40, Id::Sex),
        DropList(Id::Sex, 58, stat(1), 48, {"Female", "Male"}, "The sex of your character"),
        Label("Class", 16, stat(2), 40, Id::Class),
        DropList(Id::Class, 58, stat(2), 48, {"Fighter", "Clerc", "Wizard", "Thief"},
                 "The class of your character.\r\nEach has its advantages."),
        Label("Race", 16, stat(3), 40, Id::Race),
        DropList(Id::Race, 58, stat(3), 48, {"Human", "Elf", "Dwarf", "Hobbit"},
                 "The race of your character.\r\nEach has its advantages."),
        Label("Hit", 16, stat(4), 40, Id::HitPoints),
        Edit(Id::HitPoints, 58, stat(4), 22,
             "The amount of damage your\r\ncharacter can absorb before death."),
        Label("Experience", 16, stat(5), 40, Id::Experience),
        Edit(Id::Experience, 58, stat(5), 22, "Determines your character's level."),
        Label("Strength", 16, stat(6), 40, Id::Strength),
        Edit(Id::Strength, 58, stat(6), 22,
             "Determines the damage\r\nyou inflict against monsters."),
        Label("Stamina", 16, stat(7), 40, Id::Stamina),
        Edit(Id::Stamina, 58, stat(7), 22,
             "Determines your character's defense\r\nagainst monsters."),
        Label("Wisdom", 16, stat(8), 40, Id::Wisdom),
        Edit(
            Id::Wisdom, 58, stat(8), 22,
            "Determines the reliability of spell casting\r\nand the purchase price of the spells."),
        Label("Agility", 16, stat(9), 40, Id::Agility),
        Edit(Id::Agility, 58, stat(9), 22,
             "Determines the probability of successful attack,\r\nas well as the probability of "
             "avoiding attacks."),
        Label("Charisma", 16, stat(10), 40, Id::Charisma),
        Edit(Id::Charisma, 58, stat(10), 22,
             "Affects the selling price of\r\none's possessions at shops."),
        Label("Intelligence", 16, stat(11), 40, Id::Intelligence),
        Edit(
            Id::Intelligence, 58, stat(11), 22,
            "Affects the potency of offensive spells\r\nand the purchase price of goods in shops."),

        // Equipment: one item at a time, its count beside it.
        Group("Equipment", 125, 9, 204, 65),
        Label("Spells", 133, 22, 40, Id::SpellList),
        DropList(Id::SpellList, 175, 22, 60, UltimaIINames::Spells(),
                 "First 3 are for Clerics and Wizards,\r\nnext 3 are for Clerics only\r\nand last "
                 "3 are for Wizards only."),
        Label("Quantity", 251, 22, 38, Id::SpellQuantity),
        Edit(Id::SpellQuantity, 292, 22, 22),
        Label("Armour", 133, 39, 40, Id::ArmourList),
        DropList(Id::ArmourList, 175, 39, 60, UltimaIINames::Armours(),
                 "Armour from worst to the best."),
        Label("Quantity", 251, 39, 38, Id::ArmourQuantity),
        Edit(Id::ArmourQuantity, 292, 39, 22),
        Label("Weapons", 133, 56, 40, Id::WeaponList),
        DropList(Id::WeaponList, 175, 56, 60, UltimaIINames::Weapons(),
                 "Weapons from worst to the best."),
        Label("Quantity", 251, 56, 38, Id::WeaponQuantity),
        Edit(Id::WeaponQuantity, 292, 56, 22),

        Group("Miscellanous", 125, 82, 204, 92),
        Label("Food", 133, misc(0), 40, Id::Food),
        Edit(Id::Food, 175, misc(0), 22, "If you run out of food you'll die."),
        Label("Torches", 133, misc(1), 40, Id::Torches),
        Edit(Id::Torches, 175, misc(1), 22, "The source of light in dark areas."),
        Label("Gems", 133, misc(2), 40, Id::Gems),
        Edit(Id::Gems, 175, misc(2), 22),
        Label("Red Gems", 133, misc(3), 40, Id::RedGems),
        Edit(Id::RedGems, 175, misc(3), 22),
        Label("Skull Keys", 133, misc(4), 40, Id::SkullKeys),
        Edit(Id::SkullKeys, 175, misc(4), 22, "Unlocks doors. Needed to use planes"),
        Label("Coins", 232, misc(0), 58, Id::Coins),
        Edit(Id::Coins, 292, misc(0), 22, "Money."),
        Label("Strange Coins", 232, misc(1), 58, Id::StrangeCoins),
        Edit(Id::StrangeCoins, 292, misc(1), 22, "Allows the use of Negate Time command."),
        Label("Green Gem", 232, misc(2), 58, Id::GreenGem),
        Edit(Id::GreenGem, 292, misc(2), 22),
        Label("Keys", 232, misc(3), 58, Id::Keys),
        Edit(Id::Keys, 292, misc(3), 22, "Unlock doors"),
        Label("Tools", 232, misc(4), 58, Id::Tools),
        Edit(Id::Tools, 292, misc(4), 22, "Escape traps in dungeons"),

        Group("Items", 7, 194, 342, 62),
        Label("Boots", 16, item(0), 37, Id::Boots),
        Edit(Id::Boots, 55, item(0), 22, "Protects your character\r\nfrom paralysis of legs."),
        Label("Cloaks", 16, item(1), 37, Id::Cloaks),
        Edit(Id::Cloaks, 55, item(1), 22, "Protects your character\r\nfrom paralysis of arms."),
        Label("Helms", 16, item(2), 37, Id::Helms),
        Edit(Id::Helms, 55, item(2), 22, "Allows your character to use the View command."),
        Label("Rings", 95, item(0), 36, Id::Rings),
        Edit(Id::Rings, 133, item(0), 22,
             "Protects your character\r\nfrom Fields in Castle of Legends."),
        Label("Wands", 95, item(1), 36, Id::Wands),
        Edit(Id::Wands, 133, item(1), 22),
        Label("Staff", 95, item(2), 36, Id::Staff),
        Edit(Id::Staff, 133, item(2), 22, "Needed to use planes."),
        Label("Ankhs", 170, item(0), 55, Id::Ankhs),
        Edit(Id::Ankhs, 227, item(0), 22, "Allows access to spaceships."),
        Label("Brass Butons", 170, item(1), 55, Id::BrassButtons),
        Edit(Id::BrassButtons, 227, item(1), 22, "Needed to use planes."),
        Label("Blue Tassles", 170, item(2), 55, Id::BlueTassles),
        Edit(Id::BlueTassles, 227, item(2), 22, "Allows you to use pirate ships."),
        Label("Green Idols", 258, item(0), 51, Id::GreenIdols),
        Edit(Id::GreenIdols, 311, item(0), 22, "Protects your character from Sleep spells."),
        Label("Tri Lithiums", 258, item(1), 51, Id::TriLithiums),
        Edit(Id::TriLithiums, 311, item(1), 22, "Power source for spaceships."),

        Group("General", 369, 152, 106, 38),
        Label("Location", 376, 168, 32, Id::Longitude),
        Edit(Id::Longitude, 409, 168, 20, "Longitude (0 to 64)"),
        Edit(Id::Latitude, 449, 168, 20, "Latitude (0 to 64)"),
    };
    // Controls a screen reader would otherwise read alike or not at all.
    NameForScreenReaders(controls, {
                                       {Id::SpellQuantity, "Spell quantity"},
                                       {Id::ArmourQuantity, "Armour quantity"},
                                       {Id::WeaponQuantity, "Weapon quantity"},
                                       {Id::Longitude, "Location X"},
                                       {Id::Latitude, "Location Y"},
                                   });
    return controls;
}

void CUltimaII::DeclareExchange(DataExchange& dx) {
    // The designed order: an exchange stops at, and reports, the first field refused.
    dx.Unsigned(Id::Agility, Agility, 0, 99);
    dx.Unsigned(Id::Ankhs, Item(Id::Ankhs), 0, 99);
    dx.Combo(Id::ArmourList, Armour.Text);
    dx.Unsigned(Id::ArmourQuantity, ArmourQuantity, 0, 99);
    dx.Unsigned(Id::Boots, Item(Id::Boots), 0, 99);
    dx.Unsigned(Id::BrassButtons, Item(Id::BrassButtons), 0, 99);
    dx.Unsigned(Id::Charisma, Charisma, 0, 99);
    dx.Combo(Id::Class, Class);
    dx.Unsigned(Id::Cloaks, Item(Id::Cloaks), 0, 99);
    dx.Unsigned(Id::Coins, Coins, 0, 9999);
    dx.Unsigned(Id::Food, Food, 0, 9999);
    dx.Unsigned(Id::Gems, Item(Id::Gems), 0, 99);
    dx.Unsigned(Id::GreenGem, Item(Id::GreenGem), 0, 99);
    dx.Unsigned(Id::GreenIdols, Item(Id::GreenIdols), 0, 99);
    dx.Unsigned(Id::BlueTassles, Item(Id::BlueTassles), 0, 99);
    dx.Unsigned(Id::Helms, Item(Id::Helms), 0, 99);
    dx.Unsigned(Id::HitPoints, HitPoints, 0, 9999);
    dx.Unsigned(Id::Intelligence, Intelligence, 0, 99);
    dx.Unsigned(Id::Keys, Keys, 0, 99);
    dx.Combo(Id::Race, Race);
    dx.Unsigned(Id::RedGems, Item(Id::RedGems), 0, 99);
    dx.Unsigned(Id::Rings, Item(Id::Rings), 0, 99);
    dx.Combo(Id::Sex, Sex);
    dx.Unsigned(Id::SkullKeys, Item(Id::SkullKeys), 0, 99);
    dx.Unsigned(Id::Experience, Experience, 0, 9999);
    dx.Unsigned(Id::Wisdom, Wisdom, 0, 99);
    dx.Unsigned(Id::WeaponQuantity, WeaponQuantity, 0, 99);
    dx.Combo(Id::WeaponList, Weapons.Text);
    dx.Unsigned(Id::Wands, Item(Id::Wands), 0, 99);
    dx.Unsigned(Id::TriLithiums, Item(Id::TriLithiums), 0, 99);
    dx.Unsigned(Id::Torches, Torches, 0, 99);
    dx.Combo(Id::SpellList, Spells.Text);
    dx.Unsigned(Id::SpellQuantity, SpellQuantity, 0, 99);
    dx.Unsigned(Id::Staff, Item(Id::Staff), 0, 99);
    dx.Unsigned(Id::Stamina, Stamina, 0, 99);
    dx.Unsigned(Id::StrangeCoins, Item(Id::StrangeCoins), 0, 99);
    dx.Unsigned(Id::Strength, Strength, 0, 99);
    dx.Text(PageControl::Status, StatusText);
    dx.Unsigned(Id::Latitude, Latitude, 0, MaxCoordinate);
    dx.Unsigned(Id::Longitude, Longitude, 0, MaxCoordinate);
    dx.Name(Id::Name, Name);
    dx.Unsigned(Id::Tools, Tools, 0, 99);
}

void CUltimaII::DeclareMapping(FieldMapping& map) {
    CFile_Data_U2& r = SavedGame;
    map.Name(Name, r.Name);
    UltimaIINames::Sexes().Bind(map, Sex, r.Sex);
    UltimaIINames::Classes().Bind(map, Class, r.Class);
    UltimaIINames::Races().Bind(map, Race, r.Race);
    map.Number(HitPoints, r.HitPoints);
    map.Number(Experience, r.Experience);
    map.Number(Strength, r.Strength);
    map.Number(Stamina, r.Stamina);
    map.Number(Wisdom, r.Wisdom);
    map.Number(Agility, r.Agility);
    map.Number(Charisma, r.Charisma);
    map.Number(Intelligence, r.Intelligence);
    map.Number(Food, r.Food);
    map.Number(Coins, r.Coins);
    map.Number(Torches, r.Torches);
    map.Number(Keys, r.Keys);
    map.Number(Tools, r.Tools);
    map.Number(Longitude, r.Longitude);
    map.Number(Latitude, r.Latitude);
    for (size_t i = 0; i < Items.size(); ++i)
        map.Number(Items[i], r.ItemCounts[i]);

    // Each quantity edit shows the count of the item its list selects.
    map.Count(SpellQuantity, r.SpellCounts, Spells);
    map.Count(ArmourQuantity, r.ArmourCounts, Armour);
    map.Count(WeaponQuantity, r.WeaponCounts, Weapons);
}

QList<int> CUltimaII::KillFocusControls() const {
    return {Id::Name, Id::HitPoints, Id::Experience, Id::Strength, Id::Intelligence, Id::Food,
            Id::Rings, Id::Torches, Id::Keys, Id::Wands, Id::Gems, Id::SkullKeys, Id::SpellQuantity,
            Id::ArmourQuantity, Id::WeaponQuantity, Id::Staff, Id::Boots, Id::Cloaks, Id::Helms,
            Id::GreenIdols, Id::BrassButtons, Id::TriLithiums, Id::Longitude, Id::Latitude,
            Id::Stamina, Id::Wisdom, Id::Agility, Id::Charisma, Id::Coins, Id::Ankhs, Id::RedGems,
            Id::GreenGem, Id::BlueTassles, Id::StrangeCoins, Id::Sex, Id::Class, Id::Race,
            Id::SpellList, Id::ArmourList, Id::WeaponList,
            // Tools too: leaving it exchanges it, as leaving any other field does.
            Id::Tools};
}

QList<int> CUltimaII::SetFocusControls() const {
    return KillFocusControls();
}
