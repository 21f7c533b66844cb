#include "games/u2/CUltimaII.h"

#include "games/u2/UltimaIILimits.h"
#include "games/u2/UltimaIINames.h"
#include "platform/TemplateBuilders.h"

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
        profile.Limits = &UltimaIILimits();
        return profile;
    }();
    return profile;
}

} // namespace

CUltimaII::CUltimaII(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaIINames::Spells(), 0, "Light"};
    Armour = {Id::ArmourList, Id::ArmourQuantity, UltimaIINames::Armours(), 0, "Cloth"};
    Weapons = {Id::WeaponList, Id::WeaponQuantity, UltimaIINames::Weapons(), 0, "Dagger"};
    // An unopened page shows, and would save, a female character: the first of
    // the list.
    SavedGame.Sex = 'F';
}

std::vector<PageRow> CUltimaII::DeclareRows() {
    // Player's statistics: labels at x 16, controls at x 58, one row every 14
    // units.
    const auto stat = [](int i) { return 21 + 14 * i; };
    // Miscellanous: five rows in two columns.
    const auto misc = [](int i) { return 95 + 15 * i; };
    // Items: three rows in four columns.
    const auto item = [](int i) { return 207 + 15 * i; };
    return {
        Group("Player Stats", 7, 9, 110, 182),
        Bound(NameEdit(Id::Name, 58, stat(0), 47, 16, "The name of your character."), Party("name"))
            .Labelled(Label("Name", 16, stat(0), 40)),
        Bound(DropList(Id::Sex, 58, stat(1), 48, UltimaIINames::Sexes().Texts(),
                       "The sex of your character"),
              Party("sex"))
            .Labelled(Label("Sex", 16, stat(1), 40)),
        Bound(DropList(Id::Class, 58, stat(2), 48, UltimaIINames::Classes().Texts(),
                       "The class of your character.\r\nEach has its advantages."),
              Party("class"))
            .Labelled(Label("Class", 16, stat(2), 40)),
        Bound(DropList(Id::Race, 58, stat(3), 48, UltimaIINames::Races().Texts(),
                       "The race of your character.\r\nEach has its advantages."),
              Party("race"))
            .Labelled(Label("Race", 16, stat(3), 40)),
        Bound(Edit(Id::HitPoints, 58, stat(4), 22,
                   "The amount of damage your\r\ncharacter can absorb before "
                   "death."),
              Party("hitPoints"))
            .Labelled(Label("Hit", 16, stat(4), 40)),
        Bound(Edit(Id::Experience, 58, stat(5), 22, "Determines your character's level."),
              Party("experience"))
            .Labelled(Label("Experience", 16, stat(5), 40)),
        Bound(Edit(Id::Strength, 58, stat(6), 22,
                   "Determines the damage\r\nyou inflict against monsters."),
              Party("strength"))
            .Labelled(Label("Strength", 16, stat(6), 40)),
        Bound(Edit(Id::Stamina, 58, stat(7), 22,
                   "Determines your character's defense\r\nagainst monsters."),
              Party("stamina"))
            .Labelled(Label("Stamina", 16, stat(7), 40)),
        Bound(Edit(Id::Wisdom, 58, stat(8), 22,
                   "Determines the reliability of spell casting\r\nand the "
                   "purchase price of the "
                   "spells."),
              Party("wisdom"))
            .Labelled(Label("Wisdom", 16, stat(8), 40)),
        Bound(Edit(Id::Agility, 58, stat(9), 22,
                   "Determines the probability of successful attack,\r\nas well "
                   "as the "
                   "probability of avoiding attacks."),
              Party("agility"))
            .Labelled(Label("Agility", 16, stat(9), 40)),
        Bound(Edit(Id::Charisma, 58, stat(10), 22,
                   "Affects the selling price of\r\none's possessions at shops."),
              Party("charisma"))
            .Labelled(Label("Charisma", 16, stat(10), 40)),
        Bound(Edit(Id::Intelligence, 58, stat(11), 22,
                   "Affects the potency of offensive spells\r\nand the purchase "
                   "price of goods in "
                   "shops."),
              Party("intelligence"))
            .Labelled(Label("Intelligence", 16, stat(11), 40)),

        // Equipment: one item at a time, its count beside it.
        Group("Equipment", 125, 9, 204, 65),
        Picker(DropList(Id::SpellList, 175, 22, 60, UltimaIINames::Spells(),
                        "First 3 are for Clerics and Wizards,\r\nnext 3 are for Clerics "
                        "only\r\nand last 3 are for Wizards only."),
               Spells)
            .Labelled(Label("Spells", 133, 22, 40)),
        Bound(Edit(Id::SpellQuantity, 292, 22, 22), Picked("spellCounts", Spells))
            .Labelled(Label("Quantity", 251, 22, 38))
            .Named("Spell quantity"),
        Picker(DropList(Id::ArmourList, 175, 39, 60, UltimaIINames::Armours(),
                        "Armour from worst to the best."),
               Armour)
            .Labelled(Label("Armour", 133, 39, 40)),
        Bound(Edit(Id::ArmourQuantity, 292, 39, 22), Picked("armourCounts", Armour))
            .Labelled(Label("Quantity", 251, 39, 38))
            .Named("Armour quantity"),
        Picker(DropList(Id::WeaponList, 175, 56, 60, UltimaIINames::Weapons(),
                        "Weapons from worst to the best."),
               Weapons)
            .Labelled(Label("Weapons", 133, 56, 40)),
        Bound(Edit(Id::WeaponQuantity, 292, 56, 22), Picked("weaponCounts", Weapons))
            .Labelled(Label("Quantity", 251, 56, 38))
            .Named("Weapon quantity"),

        // Miscellanous and Items: the stores, and the item counts by their place in the file
        // (itemCounts[0] the rings ... itemCounts[15] the tri lithiums).
        Group("Miscellanous", 125, 82, 204, 92),
        Bound(Edit(Id::Food, 175, misc(0), 22, "If you run out of food you'll die."), Party("food"))
            .Labelled(Label("Food", 133, misc(0), 40)),
        Bound(Edit(Id::Torches, 175, misc(1), 22, "The source of light in dark areas."),
              Party("torches"))
            .Labelled(Label("Torches", 133, misc(1), 40)),
        Bound(Edit(Id::Gems, 175, misc(2), 22), Party("itemCounts[6]"))
            .Labelled(Label("Gems", 133, misc(2), 40)),
        Bound(Edit(Id::RedGems, 175, misc(3), 22), Party("itemCounts[8]"))
            .Labelled(Label("Red Gems", 133, misc(3), 40)),
        Bound(Edit(Id::SkullKeys, 175, misc(4), 22, "Unlocks doors. Needed to use planes"),
              Party("itemCounts[9]"))
            .Labelled(Label("Skull Keys", 133, misc(4), 40)),
        Bound(Edit(Id::Coins, 292, misc(0), 22, "Money."), Party("coins"))
            .Labelled(Label("Coins", 232, misc(0), 58)),
        Bound(Edit(Id::StrangeCoins, 292, misc(1), 22, "Allows the use of Negate Time command."),
              Party("itemCounts[13]"))
            .Labelled(Label("Strange Coins", 232, misc(1), 58)),
        Bound(Edit(Id::GreenGem, 292, misc(2), 22), Party("itemCounts[10]"))
            .Labelled(Label("Green Gem", 232, misc(2), 58)),
        Bound(Edit(Id::Keys, 292, misc(3), 22, "Unlock doors"), Party("keys"))
            .Labelled(Label("Keys", 232, misc(3), 58)),
        Bound(Edit(Id::Tools, 292, misc(4), 22, "Escape traps in dungeons"), Party("tools"))
            .Labelled(Label("Tools", 232, misc(4), 58)),

        Group("Items", 7, 194, 342, 62),
        Bound(
            Edit(Id::Boots, 55, item(0), 22, "Protects your character\r\nfrom paralysis of legs."),
            Party("itemCounts[3]"))
            .Labelled(Label("Boots", 16, item(0), 37)),
        Bound(
            Edit(Id::Cloaks, 55, item(1), 22, "Protects your character\r\nfrom paralysis of arms."),
            Party("itemCounts[4]"))
            .Labelled(Label("Cloaks", 16, item(1), 37)),
        Bound(Edit(Id::Helms, 55, item(2), 22, "Allows your character to use the View command."),
              Party("itemCounts[5]"))
            .Labelled(Label("Helms", 16, item(2), 37)),
        Bound(Edit(Id::Rings, 133, item(0), 22,
                   "Protects your character\r\nfrom Fields in Castle of Legends."),
              Party("itemCounts[0]"))
            .Labelled(Label("Rings", 95, item(0), 36)),
        Bound(Edit(Id::Wands, 133, item(1), 22), Party("itemCounts[1]"))
            .Labelled(Label("Wands", 95, item(1), 36)),
        Bound(Edit(Id::Staff, 133, item(2), 22, "Needed to use planes."), Party("itemCounts[2]"))
            .Labelled(Label("Staff", 95, item(2), 36)),
        Bound(Edit(Id::Ankhs, 227, item(0), 22, "Allows access to spaceships."),
              Party("itemCounts[7]"))
            .Labelled(Label("Ankhs", 170, item(0), 55)),
        Bound(Edit(Id::BrassButtons, 227, item(1), 22, "Needed to use planes."),
              Party("itemCounts[11]"))
            .Labelled(Label("Brass Butons", 170, item(1), 55)),
        Bound(Edit(Id::BlueTassles, 227, item(2), 22, "Allows you to use pirate ships."),
              Party("itemCounts[12]"))
            .Labelled(Label("Blue Tassles", 170, item(2), 55)),
        Bound(Edit(Id::GreenIdols, 311, item(0), 22, "Protects your character from Sleep spells."),
              Party("itemCounts[14]"))
            .Labelled(Label("Green Idols", 258, item(0), 51)),
        Bound(Edit(Id::TriLithiums, 311, item(1), 22, "Power source for spaceships."),
              Party("itemCounts[15]"))
            .Labelled(Label("Tri Lithiums", 258, item(1), 51)),

        Group("General", 369, 152, 106, 38),
        Bound(Edit(Id::Longitude, 409, 168, 20, "Longitude (0 to 64)"), Party("longitude"))
            .Labelled(Label("Location", 376, 168, 32))
            .Named("Location X"),
        Bound(Edit(Id::Latitude, 449, 168, 20, "Latitude (0 to 64)"), Party("latitude"))
            .Named("Location Y"),
    };
}

QList<int> CUltimaII::ExchangeOrder() const {
    // The designed order: an exchange stops at, and reports, the first field
    // refused.
    return {Id::Agility,
            Id::Ankhs,
            Id::ArmourList,
            Id::ArmourQuantity,
            Id::Boots,
            Id::BrassButtons,
            Id::Charisma,
            Id::Class,
            Id::Cloaks,
            Id::Coins,
            Id::Food,
            Id::Gems,
            Id::GreenGem,
            Id::GreenIdols,
            Id::BlueTassles,
            Id::Helms,
            Id::HitPoints,
            Id::Intelligence,
            Id::Keys,
            Id::Race,
            Id::RedGems,
            Id::Rings,
            Id::Sex,
            Id::SkullKeys,
            Id::Experience,
            Id::Wisdom,
            Id::WeaponQuantity,
            Id::WeaponList,
            Id::Wands,
            Id::TriLithiums,
            Id::Torches,
            Id::SpellList,
            Id::SpellQuantity,
            Id::Staff,
            Id::Stamina,
            Id::StrangeCoins,
            Id::Strength,
            PageControl::Status,
            Id::Latitude,
            Id::Longitude,
            Id::Name,
            Id::Tools};
}
