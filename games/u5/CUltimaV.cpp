#include "games/u5/CUltimaV.h"

#include "games/u5/UltimaVNames.h"
#include "games/u5/UltimaVTravel.h"
#include "pages/NibbleLetters.h"
#include "platform/TemplateBuilders.h"

#include <QComboBox>

namespace {

namespace Id = UltimaVControl;
using namespace TemplateBuilders;
using Names = UltimaVNames::ItemRange;

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima V", ":/res/ultima5.png");
        profile.OpenFilter = "Ultima V Saved Game | saved*.*||";
        // The game writes only SAVED.GAM, so Save-As offers the names Open finds.
        profile.SaveAsFilter = profile.OpenFilter;
        profile.SaveAsExtension = "gam";
        profile.FileDescription = "an Ultima V saved game";
        profile.PictureId = 1086;
        return profile;
    }();
    return profile;
}

const char* const LatitudeTip = "Latitude (A'A to P'P)";
const char* const LongitudeTip = "Longitude (A'A to P'P)";

ControlSpec Named(ControlSpec control, const QString& accessibleName) {
    control.AccessibleName = accessibleName;
    return control;
}

ControlSpec Letter(int id, int x, const QString& tip, const QString& accessibleName) {
    ControlSpec letter = Named(Edit(id, x, 179, 10, tip), accessibleName);
    letter.MaxLength = 1; // only the first letter counts, so a second is not taken
    return letter;
}

QStringList WithNone(const char* none, Names range) {
    return QStringList{none} + UltimaVNames::ItemsOf(range);
}

} // namespace

CUltimaV::CUltimaV(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    using namespace UltimaVNames;
    const auto items = [](int combo, int quantity, Names range) {
        return ItemList{combo, quantity, ItemsOf(range), 0, Items()[range.First]};
    };
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaVNames::Spells(), 0, "In Lor"};
    Reagents = {Id::ReagentList, Id::ReagentQuantity, UltimaVNames::Reagents(), 0, "Sulfur Ash"};
    Scrolls = {Id::ScrollList, Id::ScrollQuantity, UltimaVNames::Scrolls(), 0, "Vas Lor"};
    Potions = {Id::PotionList, Id::PotionQuantity, UltimaVNames::Potions(), 0, "Blue"};
    Amulets = items(Id::AmuletList, Id::AmuletQuantity, UltimaVNames::AmuletCodes);
    Rings = items(Id::RingList, Id::RingQuantity, UltimaVNames::RingCodes);
    Weapons = items(Id::WeaponList, Id::WeaponQuantity, UltimaVNames::WeaponCodes);
    Armours = items(Id::ArmourList, Id::ArmourQuantity, UltimaVNames::ArmourCodes);
    Shields = items(Id::ShieldList, Id::ShieldQuantity, UltimaVNames::ShieldCodes);
    Helms = items(Id::HelmList, Id::HelmQuantity, UltimaVNames::HelmCodes);
    for (ItemList* list : {&Helms, &Shields, &Armours, &Weapons, &Rings, &Amulets, &Spells,
                           &Scrolls, &Potions, &Reagents})
        AddItemList(*list);

    using Character = CFile_Data_U5::Character;
    const auto slot = [](int combo, quint8 Character::*code, const char* none, Names range) {
        return Slot{combo, code, CodeList(Items(), {{0xFF, none}}), 1 + range.Count, none};
    };
    Slots = {slot(Id::Weapon, &Character::WeaponHeld, "Hands", UltimaVNames::WeaponCodes),
             slot(Id::Armour, &Character::ArmourWorn, "Skin", UltimaVNames::ArmourCodes),
             slot(Id::Helm, &Character::HelmWorn, "None", UltimaVNames::HelmCodes),
             slot(Id::Shield, &Character::ShieldUsed, "None", UltimaVNames::ShieldCodes),
             slot(Id::AmuletWorn, &Character::AmuletWorn, "None", UltimaVNames::AmuletCodes),
             slot(Id::RingWorn, &Character::RingWorn, "None", UltimaVNames::RingCodes)};
    // Sex, class, health and the six slots: a pick is stored at once.
    for (int id : {Id::Sex, Id::Class, Id::Health, Id::Weapon, Id::Armour, Id::Helm, Id::Shield,
                   Id::AmuletWorn, Id::RingWorn})
        CommitOnPick(id);

    // An empty entry gets a text of its own: a blank would be matched by every name.
    Selector = {Id::Name, int(SavedGame.Characters.size()),
                [this](int k) { return std::span<char>(SavedGame.Characters[size_t(k)].Name); },
                QStringLiteral("(empty %1)")};
    UseCharacterSelector(Selector);

    // Quest items: held when the byte is not zero; a click writes 0xFF or 0x00.
    const auto quest = [this](int id, quint8 CFile_Data_U5::*byte) {
        AddFlagBox({id, [this, byte] { return SavedGame.*byte != 0; },
                    [this, byte](bool on) { SavedGame.*byte = on ? 0xFF : 0x00; }});
    };
    using File = CFile_Data_U5;
    quest(Id::Grapple, &File::Grapple);
    quest(Id::MagicCarpet, &File::MagicCarpet);
    quest(Id::PocketWatch, &File::PocketWatch);
    quest(Id::Amulet, &File::Amulet);
    quest(Id::Crown, &File::Crown);
    quest(Id::Sceptre, &File::Sceptre);
    quest(Id::ShipPlans, &File::ShipPlans);
    quest(Id::ShardOfFalsehood, &File::ShardOfFalsehood);
    quest(Id::ShardOfHatred, &File::ShardOfHatred);
    quest(Id::ShardOfCowardice, &File::ShardOfCowardice);
    quest(Id::BlackBadge, &File::BlackBadge);
    quest(Id::SandalwoodBox, &File::SandalwoodBox);
    quest(Id::Sextant, &File::Sextant);
    quest(Id::SpyGlass, &File::Spyglass);

    MapName = UltimaVTravel::Britannia;
    std::vector<GoToPlaces<Position>::Place> places;
    for (const UltimaVTravel::Destination& place : UltimaVTravel::Destinations()) {
        using NibbleLetters::Letter, NibbleLetters::Nibble;
        places.push_back(
            {place.Name,
             {Letter(place.Latitude, Nibble::High), Letter(place.Latitude, Nibble::Low),
              Letter(place.Longitude, Nibble::High), Letter(place.Longitude, Nibble::Low),
              place.Underworld ? UltimaVTravel::Underworld : UltimaVTravel::Britannia}});
    }
    Places = {std::move(places), [this] { return ShownPosition(); },
              [this](const Position& position) { ShowPosition(position); }, ShownPosition()};
    UseGoToPlaces(Places);
}

std::vector<ControlSpec> CUltimaV::PageControls() const {
    using namespace UltimaVNames;
    const auto label = [](const QString& text, int y, int forId) {
        return Label(text, 14, y, 42, forId);
    };
    // Party stores: label, list, "Qty" and quantity, one row every 14 units.
    const auto storeRow = [](const QString& text, int row, int listId, int quantityId,
                             const QStringList& entries, const QString& tip,
                             const QString& quantityName) {
        const int y = 22 + 14 * row;
        ControlSpec quantity = Named(Edit(quantityId, 276, y, 14), quantityName);
        return std::vector<ControlSpec>{
            Label(text, 138, y, 36, listId),
            DropList(listId, 175, y, 70, entries, tip),
            Label("Qty", 258, y, 16, quantityId),
            quantity,
        };
    };
    const auto supply = [](const QString& text, int y, int id, int w, const QString& tip) {
        return std::vector<ControlSpec>{Label(text, 305, y, 34, id), Edit(id, 340, y, w, tip)};
    };

    std::vector<ControlSpec> controls = {
        Group("Players Stats", 7, 9, 115, 255),
        label("Name", 22, Id::Name),
        NamesUpTo(DropList(Id::Name, 58, 22, 48, {},
                           "The names of your characters.\r\nChoose the character to edit."),
                  int(sizeof(CFile_Data_U5::Character::Name))),
        label("Sex", 36, Id::Sex),
        DropList(Id::Sex, 58, 36, 48, {"Female", "Male"}, "The sex of the selected character."),
        label("Class", 50, Id::Class),
        DropList(Id::Class, 58, 50, 48, {"Avatar", "Bard", "Fighter", "Mage"},
                 "The class of the selected character."),
        label("Health", 64, Id::Health),
        DropList(Id::Health, 58, 64, 48, {"Good", "Dead", "Asleep", "Poisoned"},
                 "Your health condition."),
        label("Hit/Max Hit", 78, Id::HitPoints),
        Named(Edit(Id::HitPoints, 58, 78, 22,
                   "The amount of damage the selected\r\ncharacter can absurb before death."),
              "Hit points"),
        Named(Edit(Id::MaxHitPoints, 84, 78, 22), "Maximum hit points"),
        label("Experience", 91, Id::Experience),
        Edit(Id::Experience, 58, 91, 22, "Determines the level of the selected character."),
        label("Level", 104, Id::Level),
        Edit(Id::Level, 58, 104, 22),
        label("Strength", 117, Id::Strength),
        Edit(Id::Strength, 58, 117, 22, "Determines the damage you inflict against foes."),
        label("Dexterity", 130, Id::Dexterity),
        Edit(Id::Dexterity, 58, 130, 22, "Determines the severity of your blows."),
        label("Intelligence", 143, Id::Intelligence),
        Edit(Id::Intelligence, 58, 143, 22,
             "Affects the potency of offensive spells\r\nand the purchase price of goods in "
             "shops."),
        label("Magic", 155, Id::Magic),
        Edit(Id::Magic, 58, 155, 22, "Determines the amount of the selected character's mana."),
        label("Weapon", 176, Id::Weapon),
        DropList(Id::Weapon, 58, 176, 58, WithNone("Hands", UltimaVNames::WeaponCodes),
                 "The weapon the selected character is holding."),
        label("Armor", 190, Id::Armour),
        DropList(Id::Armour, 58, 190, 58, WithNone("Skin", UltimaVNames::ArmourCodes),
                 "The armour the selected character is wearing."),
        label("Helm", 204, Id::Helm),
        DropList(Id::Helm, 58, 204, 58, WithNone("None", UltimaVNames::HelmCodes),
                 "The helm the selected character is wearing."),
        label("Shield", 218, Id::Shield),
        DropList(Id::Shield, 58, 218, 58, WithNone("None", UltimaVNames::ShieldCodes),
                 "The shield the selected character is using."),
        label("Amulets", 232, Id::AmuletWorn),
        Named(DropList(Id::AmuletWorn, 58, 232, 58, WithNone("None", UltimaVNames::AmuletCodes),
                       "The amulet the selected character is wearing."),
              "Amulet worn"),
        label("Rings", 246, Id::RingWorn),
        Named(DropList(Id::RingWorn, 58, 246, 58, WithNone("None", UltimaVNames::RingCodes),
                       "The ring the selected character is wearing."),
              "Ring worn"),

        Group("Party Equipment", 129, 9, 237, 156),
    };
    const auto append = [&controls](std::vector<ControlSpec> more) {
        controls.insert(controls.end(), more.begin(), more.end());
    };
    append(storeRow("Spells", 0, Id::SpellList, Id::SpellQuantity, UltimaVNames::Spells(),
                    "Magical spells in alphabetical order.", "Spell quantity"));
    append(supply("Food", 22, Id::Food, 21, "If food runs out your party will die."));
    append(storeRow("Reagents", 1, Id::ReagentList, Id::ReagentQuantity, UltimaVNames::Reagents(),
                    "Magical reagents.\r\nWhen mixed up correctly they create spells.",
                    "Reagent quantity"));
    append(supply("Gold", 36, Id::Gold, 21, "Money."));
    append(storeRow("Scrolls", 2, Id::ScrollList, Id::ScrollQuantity, UltimaVNames::Scrolls(),
                    "Magical scrolls.\r\nSpells bind to scrolls.\r\nDisappears when used.",
                    "Scroll quantity"));
    append(supply("Torches", 50, Id::Torches, 22, "The source of light\r\nwhen in dark areas."));
    append(storeRow("Potions", 3, Id::PotionList, Id::PotionQuantity, UltimaVNames::Potions(),
                    "Magical potions.\r\nEach potion has its own effect.", "Potion quantity"));
    append(supply("Keys", 64, Id::Keys, 22, "Used to pick locks."));
    append(storeRow("Amulets", 4, Id::AmuletList, Id::AmuletQuantity, ItemsOf(AmuletCodes),
                    "Amulets.\r\nEach has its own effect.", "Amulet quantity"));
    append(supply("Skull Keys", 78, Id::SkullKeys, 22,
                  "Magical keys to open\r\nmagically locked doors."));
    append(storeRow("Rings", 5, Id::RingList, Id::RingQuantity, ItemsOf(RingCodes),
                    "Magical rings.\r\nEach has its own effect.\r\nDisappears in time.",
                    "Ring quantity"));
    append(supply("Gems", 92, Id::Gems, 22, "Used to peer the surrounding land."));
    append(storeRow("Weapons", 6, Id::WeaponList, Id::WeaponQuantity, ItemsOf(WeaponCodes),
                    "Weapons from worst to the best.", "Weapon quantity"));
    append(storeRow("Armors", 7, Id::ArmourList, Id::ArmourQuantity, ItemsOf(ArmourCodes),
                    "Armours from worst to the best.", "Armour quantity"));
    append(storeRow("Shields", 8, Id::ShieldList, Id::ShieldQuantity, ItemsOf(ShieldCodes),
                    "Shields from worst to the best.", "Shield quantity"));
    append(storeRow("Helms", 9, Id::HelmList, Id::HelmQuantity, ItemsOf(HelmCodes),
                    "Helms from worst to the best.", "Helm quantity"));
    // The two lists of the same name as the character's slots.
    NameForScreenReaders(controls, {
                                       {Id::AmuletList, "Party amulets"},
                                       {Id::RingList, "Party rings"},
                                   });

    append({
        Group("Quest Items", 129, 167, 238, 84),
        CheckBox(Id::Grapple, "Grapple", 134, 183, 41,
                 "Used to climb mountains that\r\nwould be normally impassable."),
        CheckBox(Id::MagicCarpet, "Magic Carpet", 211, 182, 58,
                 "It allows your party to move fast\r\nover land and ocean."),
        CheckBox(Id::PocketWatch, "Pocket Watch", 290, 183, 62, "It tells you the time."),
        CheckBox(Id::Amulet, "Amulet", 134, 195, 37,
                 "The Amulet of Lord British.\r\nIt lights the dark center of Underworld."),
        CheckBox(Id::Crown, "Crown", 211, 195, 36,
                 "The Crown of Lord British.\r\nPrevents demons and dragons from gating\r\nand "
                 "casting spells."),
        CheckBox(
            Id::Sceptre, "Sceptre", 290, 195, 41,
            "The Scepter of Lord British.\r\nUsed to destroy magical fields,even those made by "
            "Shadowlords\r\nand those in Dungeon Doom."),
        CheckBox(Id::ShipPlans, "HMS Cape Plan", 134, 208, 67, "H.M.S. Cape Plan "),
        CheckBox(Id::ShardOfFalsehood, "Shard of Falsehood", 211, 208, 77,
                 "The Shard used to kill the evil\r\nShadowlord of Falsehood."),
        CheckBox(Id::ShardOfHatred, "Shard of Hatred", 290, 208, 66,
                 "The shard used to kill the evil\r\nShadowlord of Hatred."),
        CheckBox(Id::ShardOfCowardice, "Shard of Cowardice", 134, 221, 76,
                 "The Shard used to kill the evil\r\nShadowlord of Cowardice."),
        CheckBox(Id::BlackBadge, "Black Badge", 211, 221, 57,
                 "Allows you to move\r\nin Blackthorn's Palace."),
        CheckBox(Id::SandalwoodBox, "Sandlewood Box", 290, 221, 69,
                 "The box used to win the game."),
        CheckBox(Id::Sextant, "Sextant", 134, 234, 40,
                 "Used to determine the\r\nlocation of your party."),
        CheckBox(Id::SpyGlass, "SpyGlass", 211, 234, 45,
                 "Used to locate the\r\nShadowlords at night."),

        Group("General", 369, 152, 106, 61),
        Label("", 375, 164, 32, Id::MapName),
        Named(ReadOnlyEdit(Id::MapName, 409, 164, 60), "Map"),
        Label("Location", 375, 179, 32, Id::LatitudeHigh),
        Letter(Id::LatitudeHigh, 409, LatitudeTip, "Latitude, first letter"),
        Letter(Id::LatitudeLow, 423, LatitudeTip, "Latitude, second letter"),
        Letter(Id::LongitudeHigh, 445, LongitudeTip, "Longitude, first letter"),
        Letter(Id::LongitudeLow, 459, LongitudeTip, "Longitude, second letter"),
        Label("Go to", 375, 194, 22, PageControl::GoTo),
        DropList(PageControl::GoTo, 398, 194, 72, UltimaVTravel::GoToEntries(),
                 "To go somewhere, your party must be outside (not in dungeon)"),
    });
    return controls;
}

// The "Name" list and the quest boxes are shown from the record outside the exchange.
void CUltimaV::DeclareExchange(DataExchange& dx) {
    // The designed order: an exchange stops at, and reports, the first field refused.
    dx.Unsigned(Id::HitPoints, HitPoints, 0, 999);
    dx.Unsigned(Id::Keys, Keys, 0, 99);
    dx.Combo(Id::Health, Health);
    dx.Unsigned(Id::Gold, Gold, 0, 9999);
    dx.Unsigned(Id::Gems, Gems, 0, 99);
    dx.Unsigned(Id::Dexterity, Dexterity, 0, 99);
    dx.Combo(Id::Class, Class);
    dx.Combo(Id::SpellList, Spells.Text);
    dx.Unsigned(Id::SpellQuantity, SpellQuantity, 0, 99);
    dx.Text(PageControl::Status, StatusText);
    dx.Unsigned(Id::Strength, Strength, 0, 99);
    dx.Unsigned(Id::Torches, Torches, 0, 99);
    dx.Combo(Id::Weapon, Slots[0].Text);
    dx.Combo(Id::WeaponList, Weapons.Text);
    dx.Unsigned(Id::WeaponQuantity, WeaponQuantity, 0, 99);
    dx.Unsigned(Id::Experience, Experience, 0, 9999);
    dx.Unsigned(Id::ArmourQuantity, ArmourQuantity, 0, 99);
    dx.Combo(Id::AmuletWorn, Slots[4].Text);
    dx.Combo(Id::AmuletList, Amulets.Text);
    dx.Unsigned(Id::AmuletQuantity, AmuletQuantity, 0, 99);
    dx.Combo(Id::Armour, Slots[1].Text);
    dx.Combo(Id::ArmourList, Armours.Text);
    dx.Unsigned(Id::Food, Food, 0, 9999);
    dx.Combo(Id::Helm, Slots[2].Text);
    dx.Combo(Id::HelmList, Helms.Text);
    dx.Unsigned(Id::HelmQuantity, HelmQuantity, 0, 99);
    dx.Unsigned(Id::Level, Level, 0, 8);
    dx.Unsigned(Id::Magic, Magic, 0, 99);
    dx.Unsigned(Id::MaxHitPoints, MaxHitPoints, 0, 999);
    dx.Combo(Id::PotionList, Potions.Text);
    dx.Unsigned(Id::PotionQuantity, PotionQuantity, 0, 99);
    dx.Combo(Id::ReagentList, Reagents.Text);
    dx.Unsigned(Id::ReagentQuantity, ReagentQuantity, 0, 99);
    dx.Combo(Id::RingWorn, Slots[5].Text);
    dx.Combo(Id::RingList, Rings.Text);
    dx.Unsigned(Id::RingQuantity, RingQuantity, 0, 99);
    dx.Combo(Id::ScrollList, Scrolls.Text);
    dx.Unsigned(Id::ScrollQuantity, ScrollQuantity, 0, 99);
    dx.Combo(Id::Sex, Sex);
    dx.Unsigned(Id::SkullKeys, SkullKeys, 0, 99);
    dx.Unsigned(Id::ShieldQuantity, ShieldQuantity, 0, 99);
    dx.Combo(Id::ShieldList, Shields.Text);
    dx.Combo(Id::Shield, Slots[3].Text);
    dx.Unsigned(Id::Intelligence, Intelligence, 0, 99);
    dx.Text(Id::LongitudeHigh, LongitudeHigh);
    dx.Text(Id::LongitudeLow, LongitudeLow);
    dx.Text(Id::LatitudeHigh, LatitudeHigh);
    dx.Text(Id::LatitudeLow, LatitudeLow);
    dx.Combo(PageControl::GoTo, GoToText);
    dx.Text(Id::MapName, MapName);
}

CFile_Data_U5::Character& CUltimaV::Current() {
    return SavedGame.Characters[size_t(Selector.Current)];
}

void CUltimaV::DeclareMapping(FieldMapping& map) {
    using Character = CFile_Data_U5::Character;
    CFile_Data_U5& r = SavedGame;

    // The shown character's fields, found anew each time: the character changes.
    const auto shown = FieldMapping::FieldsOf([this]() -> auto& { return Current(); });
    map.Number(Strength, shown(&Character::Strength));
    map.Number(Intelligence, shown(&Character::Intelligence));
    map.Number(Dexterity, shown(&Character::Dexterity));
    map.Number(Magic, shown(&Character::MagicPoints));
    map.Number(MaxHitPoints, shown(&Character::MaxHitPoints));
    map.Number(HitPoints, shown(&Character::HitPoints));
    map.Number(Experience, shown(&Character::Experience));
    map.Number(Level, shown(&Character::Level));

    UltimaVNames::Sexes().Bind(map, Sex, shown(&Character::Sex));
    UltimaVNames::Classes().Bind(map, Class, shown(&Character::Class));
    UltimaVNames::Healths().Bind(map, Health, shown(&Character::Health));
    for (Slot& slot : Slots)
        slot.Codes.Bind(map, slot.Text, shown(slot.Code));

    map.Number(Gold, r.Gold);
    map.Number(Food, r.Food);
    map.Number(Keys, r.Keys);
    map.Number(Gems, r.Gems);
    map.Number(Torches, r.Torches);
    map.Number(SkullKeys, r.SkullKeys);

    // Each quantity edit shows the count of the entry its list selects.
    map.Count(HelmQuantity, r.HelmCounts, Helms);
    map.Count(ShieldQuantity, r.ShieldCounts, Shields);
    map.Count(ArmourQuantity, r.ArmourCounts, Armours);
    map.Count(WeaponQuantity, r.WeaponCounts, Weapons);
    map.Count(RingQuantity, r.RingCounts, Rings);
    map.Count(AmuletQuantity, r.AmuletCounts, Amulets);
    map.Count(SpellQuantity, r.SpellCounts, Spells);
    map.Count(ScrollQuantity, r.ScrollCounts, Scrolls);
    map.Count(PotionQuantity, r.PotionCounts, Potions);
    map.Count(ReagentQuantity, r.ReagentCounts, Reagents);

    // The map byte is written only when the map changes: it also numbers the floor of a
    // town or dungeon, which rewriting would lose.
    map.Bind(
        MapName, [&r] { return UltimaVTravel::MapName(r.Map); },
        [&r](const QString& name) {
            quint8 code = 0;
            if (UltimaVTravel::MapCode(name, code))
                r.Map = code;
        });
    // Each letter is one nibble of its coordinate.
    using NibbleLetters::Nibble;
    NibbleLetters::Bind(map, LongitudeHigh, r.Longitude, Nibble::High);
    NibbleLetters::Bind(map, LongitudeLow, r.Longitude, Nibble::Low);
    NibbleLetters::Bind(map, LatitudeHigh, r.Latitude, Nibble::High);
    NibbleLetters::Bind(map, LatitudeLow, r.Latitude, Nibble::Low);

    map.AfterRefresh([this] { FitListsToCharacter(); });
}

void CUltimaV::FitListsToCharacter() {
    // Either hand may hold a weapon or a shield, and a byte may hold a code of no entry at
    // all: such a code gets an entry of its own while its character is shown, so it is
    // kept, and it goes when another character is shown.
    struct Fit {
        int ComboId, OwnEntries;
        const QString& Text;
    };
    std::vector<Fit> lists = {{Id::Sex, 2, Sex}, {Id::Class, 4, Class}, {Id::Health, 4, Health}};
    for (const Slot& slot : Slots)
        lists.push_back({slot.ComboId, slot.OwnEntries, slot.Text});
    for (const Fit& list : lists) {
        auto* combo = qobject_cast<QComboBox*>(Control(list.ComboId));
        if (!combo)
            continue;
        while (combo->count() > list.OwnEntries)
            combo->removeItem(combo->count() - 1);
        if (combo->findText(list.Text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            combo->addItem(list.Text);
    }
}

QList<int> CUltimaV::KillFocusControls() const {
    // Every edit and list but the read-only map name.
    return {Id::HitPoints,      Id::MaxHitPoints,
            Id::Experience,     Id::Strength,
            Id::Dexterity,      Id::Intelligence,
            Id::Magic,          Id::Level,
            Id::Food,           Id::Torches,
            Id::Keys,           Id::Gold,
            Id::Gems,           Id::SkullKeys,
            Id::SpellQuantity,  Id::ReagentQuantity,
            Id::ScrollQuantity, Id::PotionQuantity,
            Id::AmuletQuantity, Id::RingQuantity,
            Id::WeaponQuantity, Id::ArmourQuantity,
            Id::ShieldQuantity, Id::HelmQuantity,
            Id::LongitudeHigh,  Id::LongitudeLow,
            Id::LatitudeHigh,   Id::LatitudeLow,
            Id::Name,           Id::Sex,
            Id::Class,          Id::Weapon,
            Id::Armour,         Id::ReagentList,
            Id::ArmourList,     Id::Shield,
            Id::Helm,           Id::SpellList,
            Id::ScrollList,     Id::PotionList,
            Id::AmuletList,     Id::RingList,
            Id::WeaponList,     Id::ShieldList,
            Id::HelmList,       Id::Health,
            PageControl::GoTo,  Id::AmuletWorn,
            Id::RingWorn};
}

QList<int> CUltimaV::SetFocusControls() const {
    return KillFocusControls();
}

CUltimaV::Position CUltimaV::ShownPosition() const {
    return {LatitudeHigh, LatitudeLow, LongitudeHigh, LongitudeLow, MapName};
}

void CUltimaV::ShowPosition(const Position& position) {
    LatitudeHigh = position.LatitudeHigh.left(1);
    LatitudeLow = position.LatitudeLow.left(1);
    LongitudeHigh = position.LongitudeHigh.left(1);
    LongitudeLow = position.LongitudeLow.left(1);
    MapName = position.Map;
}
