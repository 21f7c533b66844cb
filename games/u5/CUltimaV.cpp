/*
 * Sets up the editor page for an Ultima V saved game. The constructor prepares the item lists, the
 * character selector and the travel places; the declared rows then tie each control to a field of
 * the saved game by path, so most values need no code of their own. Character rows follow the
 * selector's current index, and store quantities follow the entry picked in their list. The map
 * name is mapped by hand, and the slot lists are adjusted after each refresh. Travel works on the
 * rows' texts, and the saved game receives them through the usual exchange.
 */
#include "games/u5/CUltimaV.h"

#include "games/u5/UltimaVLimits.h"
#include "games/u5/UltimaVNames.h"
#include "games/u5/UltimaVTravel.h"
#include "pages/NibbleLetters.h"
#include "platform/TemplateBuilders.h"

#include <QComboBox>

namespace {

namespace Id = UltimaVControl;
using namespace TemplateBuilders;
using Names = UltimaVNames::ItemRange;

// The lambda runs once, on the first call. The base class is given this profile before the page's
// own members are constructed, so it is built here from constants and other tables and uses
// nothing of the page.
const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima V", ":/res/ultima5.png");
        profile.OpenFilter = "Ultima V Saved Game | saved*.*||";
        // The game writes only SAVED.GAM, so Save-As offers the names Open finds.
        profile.SaveAsFilter = profile.OpenFilter;
        // The extension is given without a dot.
        profile.SaveAsExtension = "gam";
        profile.FileDescription = "an Ultima V saved game";
        profile.PictureId = 1086;
        // Only the address is stored, so the limits must live as long as the profile does, which
        // is until the program ends.
        profile.Limits = &UltimaVLimits();
        return profile;
    }();
    // The same object is returned for every page, so all pages share one profile.
    return profile;
}

// Two letters from A to P give 16 * 16 = 256 positions along each axis, which is one byte.
const char* const LatitudeTip = "Latitude (A'A to P'P)";
const char* const LongitudeTip = "Longitude (A'A to P'P)";

// One letter of a coordinate: only the first letter counts, so a second is not taken.
ControlSpec OneLetter(int id, int x, const QString& tip) {
    // The four boxes stand in one row, so height and width are fixed here and only the horizontal
    // place is passed in.
    ControlSpec letter = Edit(id, x, 179, 10, tip);
    // The limit has to be set on the finished control description, since Edit() is not given one
    // here.
    letter.MaxLength = 1;
    return letter;
}

// Puts the text for an empty slot ahead of the item names, so an entry's position is not its item
// code. Among the weapons, code 16 is entry 1, because "Hands" takes entry 0. The rows and
// FitListsToCharacter() therefore go by an entry's text.
QStringList WithNone(const char* none, Names range) {
    return QStringList{none} + UltimaVNames::ItemsOf(range);
}

} // namespace

// The lists must be filled before the rows are declared, because DeclareRows() copies each list's
// names into its drop list. The callbacks stored here capture this and reach SavedGame, so they
// are valid only as long as the page exists.
CUltimaV::CUltimaV(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    using namespace UltimaVNames;
    // Makes the list for one kind of item. ItemsOf(range) starts again at position 0, whereas
    // Items() is indexed by the full item code, so the first name is looked up with range.First:
    // for weapons that is entry 16 of Items() and entry 0 of the list.
    const auto items = [](int combo, int quantity, Names range) {
        return ItemList{combo, quantity, ItemsOf(range), 0, Items()[range.First]};
    };
    // The functions need their namespace in front: inside the class a plain Spells means the
    // member being assigned, and the using directive does not change that. The zero and the last
    // text belong together, as "In Lor" is the name of spell count 0. If the order of the names
    // changes, the text has to follow.
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaVNames::Spells(), 0, "In Lor"};
    Reagents = {Id::ReagentList, Id::ReagentQuantity, UltimaVNames::Reagents(), 0, "Sulfur Ash"};
    Scrolls = {Id::ScrollList, Id::ScrollQuantity, UltimaVNames::Scrolls(), 0, "Vas Lor"};
    Potions = {Id::PotionList, Id::PotionQuantity, UltimaVNames::Potions(), 0, "Blue"};
    // The six kinds from here on share one run of item codes, so their names come from the common
    // item table through the lambda.
    Amulets = items(Id::AmuletList, Id::AmuletQuantity, UltimaVNames::AmuletCodes);
    Rings = items(Id::RingList, Id::RingQuantity, UltimaVNames::RingCodes);
    Weapons = items(Id::WeaponList, Id::WeaponQuantity, UltimaVNames::WeaponCodes);
    Armours = items(Id::ArmourList, Id::ArmourQuantity, UltimaVNames::ArmourCodes);
    Shields = items(Id::ShieldList, Id::ShieldQuantity, UltimaVNames::ShieldCodes);
    Helms = items(Id::HelmList, Id::HelmQuantity, UltimaVNames::HelmCodes);

    // An empty entry gets a text of its own: a blank would be matched by every name.
    Selector = {Id::Name, int(SavedGame.Characters.size()),
                [this](int k) { return std::span<char>(SavedGame.Characters[size_t(k)].Name); },
                QStringLiteral("(empty %1)")};
    // The selector's callback looks the character up by index at each call and returns a view of
    // its name bytes inside SavedGame, not a copy. A newly loaded file is therefore seen without
    // setting the selector up again, and a change made through the view is a change to the record.
    UseCharacterSelector(Selector);

    // The destinations store each coordinate as one byte, while the page shows it as two letters
    // in two boxes, so the places are converted once here.
    std::vector<GoToPlaces<Position>::Place> places;
    for (const UltimaVTravel::Destination& place : UltimaVTravel::Destinations()) {
        using NibbleLetters::Letter, NibbleLetters::Nibble;
        // The order must be that of Position: latitude high and low, longitude high and low, then
        // the map. All five are texts, so a swap would still compile and send the party elsewhere.
        // A latitude byte of 0x6A becomes G and K, its high nibble 6 and low nibble 10 counted
        // from A as 0.
        places.push_back(
            {place.Name,
             {Letter(place.Latitude, Nibble::High), Letter(place.Latitude, Nibble::Low),
              Letter(place.Longitude, Nibble::High), Letter(place.Longitude, Nibble::Low),
              place.Underworld ? UltimaVTravel::Underworld : UltimaVTravel::Britannia}});
    }
    // The first callback reads the position on the page, the second puts a chosen one there. The
    // last value is the position A'A, A'A in Britannia, the one that zero coordinate bytes and a
    // zero map byte stand for.
    Places = {std::move(places), [this] { return ShownPosition(); },
              [this](const Position& position) { ShowPosition(position); },
              Position{"A", "A", "A", "A", UltimaVTravel::Britannia}};
    UseGoToPlaces(Places);

    // Before any file the page shows, and would save, its first character as a female Avatar
    // in good health with nothing worn or held.
    CFile_Data_U5::Character& first = SavedGame.Characters[0];
    // The members start at zero, which is no listed code for sex, class or health, so each of the
    // three needs a real one.
    first.Sex = 0x0C;
    first.Class = 'A';
    first.Health = 'G';
    // 0xFF is the code for nothing. The members' initial zero is an item code, that of the first
    // helm, and would count as something worn or held.
    first.HelmWorn = first.ArmourWorn = first.WeaponHeld = first.ShieldUsed = 0xFF;
    first.RingWorn = first.AmuletWorn = 0xFF;
}

// The lambda is stored in the path and not called here, so the index is taken when the path is
// used. The rows are declared once and still follow the selection: with character 3 current, "sex"
// leads to the sex field of characters entry 3.
FieldPath CUltimaV::Shown(const QString& name) const {
    return Party(name).Within("characters", [this] { return Selector.Current; });
}

// The small helpers keep labels and boxes in line. They take layout units, and each label sits 2
// units below the top of its control so that the texts line up.
std::vector<PageRow> CUltimaV::DeclareRows() {
    using namespace UltimaVNames;
    using NibbleLetters::Nibble;
    const auto label = [](const QString& text, int y) { return Text(text, 14, y + 2, 42); };
    // Party stores: label, list, "Qty" and quantity, one store every 14 units.
    const auto store = [](int id, const QString& text, int row, ItemList& list,
                          const QString& tip) {
        // Row 0 is at 22 and row 9 at 22 + 14 * 9 = 148, inside the group that ends at 9 + 156 =
        // 165.
        const int y = 22 + 14 * row;
        // The list is passed by reference so that the picker works on the page's own member; the
        // quantity box of the same row is given that member too and so knows which item is picked.
        return Picker(DropList(id, 175, y, 70, list.Names, tip), list)
            .Labelled(Text(text, 138, y + 2, 36));
    };
    const auto quantity = [](int id, int row, const QString& counts, const ItemList& list,
                             const QString& name) {
        // The same formula as in store, so a store and its quantity share a line only when both
        // are given the same row number.
        const int y = 22 + 14 * row;
        // The box is bound to a whole array of counts, and the picked entry selects the element.
        // With the third weapon picked it shows element 2 of weaponCounts, which is item code 18.
        // The explicit name is needed because every one of these boxes has the same label, "Qty".
        return Bound(Edit(id, 276, y, 14), Picked(counts, list))
            .Labelled(Text("Qty", 258, y + 2, 16))
            .Named(name);
    };
    const auto supply = [](int id, const QString& text, int y, int w, const QString& tip,
                           const QString& field) {
        // Supplies belong to the party and not to a picked item, so they are bound directly to a
        // field. They take their height as a number; 22, 36, 50 and so on match the store rows
        // beside them.
        return Bound(Edit(id, 340, y, w, tip), Party(field)).Labelled(Text(text, 305, y + 2, 34));
    };

    // Character fields go through Shown() and party fields through Party(). Using the wrong one
    // would build a path that names no field, since "gold" exists only at the top level and "sex"
    // only within a character. Each coordinate byte has two rows, one for each nibble, so an edit
    // of one letter must leave the other half of the byte alone.
    return {
        // Players Stats: the character shown, picked by its name.
        Group("Players Stats", 7, 9, 115, 255),
        CharacterList(NamesUpTo(DropList(Id::Name, 58, 22, 48, {},
                                         "The names of your characters.\r\nChoose the character "
                                         "to edit."),
                                int(sizeof(CFile_Data_U5::Character::Name))))
            .Labelled(label("Name", 22)),
        Bound(DropList(Id::Sex, 58, 36, 48, Sexes().Texts(), "The sex of the selected character."),
              Shown("sex"))
            .Labelled(label("Sex", 36))
            .CommittedOnPick(),
        Bound(DropList(Id::Class, 58, 50, 48, Classes().Texts(),
                       "The class of the selected character."),
              Shown("class"))
            .Labelled(label("Class", 50))
            .CommittedOnPick(),
        Bound(DropList(Id::Health, 58, 64, 48, Healths().Texts(), "Your health condition."),
              Shown("health"))
            .Labelled(label("Health", 64))
            .CommittedOnPick(),
        Bound(Edit(Id::HitPoints, 58, 78, 22,
                   "The amount of damage the selected\r\ncharacter can absurb before death."),
              Shown("hitPoints"))
            .Labelled(label("Hit/Max Hit", 78))
            .Named("Hit points"),
        Bound(Edit(Id::MaxHitPoints, 84, 78, 22), Shown("maxHitPoints"))
            .Named("Maximum hit points"),
        Bound(Edit(Id::Experience, 58, 91, 22, "Determines the level of the selected character."),
              Shown("experience"))
            .Labelled(label("Experience", 91)),
        Bound(Edit(Id::Level, 58, 104, 22), Shown("level")).Labelled(label("Level", 104)),
        Bound(Edit(Id::Strength, 58, 117, 22, "Determines the damage you inflict against foes."),
              Shown("strength"))
            .Labelled(label("Strength", 117)),
        Bound(Edit(Id::Dexterity, 58, 130, 22, "Determines the severity of your blows."),
              Shown("dexterity"))
            .Labelled(label("Dexterity", 130)),
        Bound(Edit(Id::Intelligence, 58, 143, 22,
                   "Affects the potency of offensive spells\r\nand the purchase price of goods "
                   "in shops."),
              Shown("intelligence"))
            .Labelled(label("Intelligence", 143)),
        Bound(
            Edit(Id::Magic, 58, 155, 22, "Determines the amount of the selected character's mana."),
            Shown("magicPoints"))
            .Labelled(label("Magic", 155)),
        // What the character wears or holds: nothing, or an item of the slot's kind.
        Bound(DropList(Id::Weapon, 58, 176, 58, WithNone("Hands", WeaponCodes),
                       "The weapon the selected character is holding."),
              Shown("weapon"))
            .Labelled(label("Weapon", 176))
            .CommittedOnPick(),
        Bound(DropList(Id::Armour, 58, 190, 58, WithNone("Skin", ArmourCodes),
                       "The armour the selected character is wearing."),
              Shown("armour"))
            .Labelled(label("Armor", 190))
            .CommittedOnPick(),
        Bound(DropList(Id::Helm, 58, 204, 58, WithNone("None", HelmCodes),
                       "The helm the selected character is wearing."),
              Shown("helm"))
            .Labelled(label("Helm", 204))
            .CommittedOnPick(),
        Bound(DropList(Id::Shield, 58, 218, 58, WithNone("None", ShieldCodes),
                       "The shield the selected character is using."),
              Shown("shield"))
            .Labelled(label("Shield", 218))
            .CommittedOnPick(),
        Bound(DropList(Id::AmuletWorn, 58, 232, 58, WithNone("None", AmuletCodes),
                       "The amulet the selected character is wearing."),
              Shown("amulet"))
            .Labelled(label("Amulets", 232))
            .Named("Amulet worn")
            .CommittedOnPick(),
        Bound(DropList(Id::RingWorn, 58, 246, 58, WithNone("None", RingCodes),
                       "The ring the selected character is wearing."),
              Shown("ring"))
            .Labelled(label("Rings", 246))
            .Named("Ring worn")
            .CommittedOnPick(),

        // Party Equipment: one item of each store at a time, the supplies beside them.
        Group("Party Equipment", 129, 9, 237, 156),
        store(Id::SpellList, "Spells", 0, Spells, "Magical spells in alphabetical order."),
        quantity(Id::SpellQuantity, 0, "spellCounts", Spells, "Spell quantity"),
        supply(Id::Food, "Food", 22, 21, "If food runs out your party will die.", "food"),
        store(Id::ReagentList, "Reagents", 1, Reagents,
              "Magical reagents.\r\nWhen mixed up correctly they create spells."),
        quantity(Id::ReagentQuantity, 1, "reagentCounts", Reagents, "Reagent quantity"),
        supply(Id::Gold, "Gold", 36, 21, "Money.", "gold"),
        store(Id::ScrollList, "Scrolls", 2, Scrolls,
              "Magical scrolls.\r\nSpells bind to scrolls.\r\nDisappears when used."),
        quantity(Id::ScrollQuantity, 2, "scrollCounts", Scrolls, "Scroll quantity"),
        supply(Id::Torches, "Torches", 50, 22, "The source of light\r\nwhen in dark areas.",
               "torches"),
        store(Id::PotionList, "Potions", 3, Potions,
              "Magical potions.\r\nEach potion has its own effect."),
        quantity(Id::PotionQuantity, 3, "potionCounts", Potions, "Potion quantity"),
        supply(Id::Keys, "Keys", 64, 22, "Used to pick locks.", "keys"),
        // The two lists of the same name as the character's slots.
        store(Id::AmuletList, "Amulets", 4, Amulets, "Amulets.\r\nEach has its own effect.")
            .Named("Party amulets"),
        quantity(Id::AmuletQuantity, 4, "amuletCounts", Amulets, "Amulet quantity"),
        supply(Id::SkullKeys, "Skull Keys", 78, 22,
               "Magical keys to open\r\nmagically locked doors.", "skullKeys"),
        store(Id::RingList, "Rings", 5, Rings,
              "Magical rings.\r\nEach has its own effect.\r\nDisappears in time.")
            .Named("Party rings"),
        quantity(Id::RingQuantity, 5, "ringCounts", Rings, "Ring quantity"),
        supply(Id::Gems, "Gems", 92, 22, "Used to peer the surrounding land.", "gems"),
        store(Id::WeaponList, "Weapons", 6, Weapons, "Weapons from worst to the best."),
        quantity(Id::WeaponQuantity, 6, "weaponCounts", Weapons, "Weapon quantity"),
        store(Id::ArmourList, "Armors", 7, Armours, "Armours from worst to the best."),
        quantity(Id::ArmourQuantity, 7, "armourCounts", Armours, "Armour quantity"),
        store(Id::ShieldList, "Shields", 8, Shields, "Shields from worst to the best."),
        quantity(Id::ShieldQuantity, 8, "shieldCounts", Shields, "Shield quantity"),
        store(Id::HelmList, "Helms", 9, Helms, "Helms from worst to the best."),
        quantity(Id::HelmQuantity, 9, "helmCounts", Helms, "Helm quantity"),

        // Quest Items: each held when its byte is not zero.
        Group("Quest Items", 129, 167, 238, 84),
        Bound(CheckBox(Id::Grapple, "Grapple", 134, 183, 41,
                       "Used to climb mountains that\r\nwould be normally impassable."),
              Party("grapple")),
        Bound(CheckBox(Id::MagicCarpet, "Magic Carpet", 211, 182, 58,
                       "It allows your party to move fast\r\nover land and ocean."),
              Party("magicCarpet")),
        Bound(CheckBox(Id::PocketWatch, "Pocket Watch", 290, 183, 62, "It tells you the time."),
              Party("pocketWatch")),
        Bound(CheckBox(Id::Amulet, "Amulet", 134, 195, 37,
                       "The Amulet of Lord British.\r\nIt lights the dark center of Underworld."),
              Party("amuletOfLordBritish")),
        Bound(CheckBox(Id::Crown, "Crown", 211, 195, 36,
                       "The Crown of Lord British.\r\nPrevents demons and dragons from "
                       "gating\r\nand casting spells."),
              Party("crownOfLordBritish")),
        Bound(CheckBox(Id::Sceptre, "Sceptre", 290, 195, 41,
                       "The Scepter of Lord British.\r\nUsed to destroy magical fields,even "
                       "those made by Shadowlords\r\nand those in Dungeon Doom."),
              Party("sceptreOfLordBritish")),
        Bound(CheckBox(Id::ShipPlans, "HMS Cape Plan", 134, 208, 67, "H.M.S. Cape Plan "),
              Party("hmsCapePlans")),
        Bound(CheckBox(Id::ShardOfFalsehood, "Shard of Falsehood", 211, 208, 77,
                       "The Shard used to kill the evil\r\nShadowlord of Falsehood."),
              Party("shardOfFalsehood")),
        Bound(CheckBox(Id::ShardOfHatred, "Shard of Hatred", 290, 208, 66,
                       "The shard used to kill the evil\r\nShadowlord of Hatred."),
              Party("shardOfHatred")),
        Bound(CheckBox(Id::ShardOfCowardice, "Shard of Cowardice", 134, 221, 76,
                       "The Shard used to kill the evil\r\nShadowlord of Cowardice."),
              Party("shardOfCowardice")),
        Bound(CheckBox(Id::BlackBadge, "Black Badge", 211, 221, 57,
                       "Allows you to move\r\nin Blackthorn's Palace."),
              Party("blackBadge")),
        Bound(CheckBox(Id::SandalwoodBox, "Sandlewood Box", 290, 221, 69,
                       "The box used to win the game."),
              Party("sandalwoodBox")),
        Bound(CheckBox(Id::Sextant, "Sextant", 134, 234, 40,
                       "Used to determine the\r\nlocation of your party."),
              Party("sextant")),
        Bound(CheckBox(Id::SpyGlass, "SpyGlass", 211, 234, 45,
                       "Used to locate the\r\nShadowlords at night."),
              Party("spyglass")),

        // General: the map, and the position typed as letters or picked by place.
        Group("General", 369, 152, 106, 61),
        PageOwn(ReadOnlyEdit(Id::MapName, 409, 164, 60))
            .Labelled(Text("", 375, 166, 32))
            .Named("Map"),
        Bound(OneLetter(Id::LatitudeHigh, 409, LatitudeTip), Party("latitude"))
            .Labelled(Text("Location", 375, 181, 32))
            .Letter(Nibble::High)
            .Named("Latitude, first letter"),
        Bound(OneLetter(Id::LatitudeLow, 423, LatitudeTip), Party("latitude"))
            .Letter(Nibble::Low)
            .Named("Latitude, second letter"),
        Bound(OneLetter(Id::LongitudeHigh, 445, LongitudeTip), Party("longitude"))
            .Letter(Nibble::High)
            .Named("Longitude, first letter"),
        Bound(OneLetter(Id::LongitudeLow, 459, LongitudeTip), Party("longitude"))
            .Letter(Nibble::Low)
            .Named("Longitude, second letter"),
        GoToList(DropList(PageControl::GoTo, 398, 194, 72, UltimaVTravel::GoToEntries(),
                          "To go somewhere, your party must be outside (not in dungeon)"))
            .Labelled(Text("Go to", 375, 196, 22)),
    };
}

// The order decides which error the user sees when several fields are wrong. If both gold and
// strength are refused, gold is reported, because it stands earlier. It follows neither the screen
// nor the file: for armour and shields the quantity comes before the list, for the other stores
// after it. PageControl::Status is named here although DeclareRows() declares no row for it.
QList<int> CUltimaV::ExchangeOrder() const {
    // The designed order: an exchange stops at, and reports, the first field refused.
    return {Id::HitPoints,
            Id::Keys,
            Id::Health,
            Id::Gold,
            Id::Gems,
            Id::Dexterity,
            Id::Class,
            Id::SpellList,
            Id::SpellQuantity,
            PageControl::Status,
            Id::Strength,
            Id::Torches,
            Id::Weapon,
            Id::WeaponList,
            Id::WeaponQuantity,
            Id::Experience,
            Id::ArmourQuantity,
            Id::AmuletWorn,
            Id::AmuletList,
            Id::AmuletQuantity,
            Id::Armour,
            Id::ArmourList,
            Id::Food,
            Id::Helm,
            Id::HelmList,
            Id::HelmQuantity,
            Id::Level,
            Id::Magic,
            Id::MaxHitPoints,
            Id::PotionList,
            Id::PotionQuantity,
            Id::ReagentList,
            Id::ReagentQuantity,
            Id::RingWorn,
            Id::RingList,
            Id::RingQuantity,
            Id::ScrollList,
            Id::ScrollQuantity,
            Id::Sex,
            Id::SkullKeys,
            Id::ShieldQuantity,
            Id::ShieldList,
            Id::Shield,
            Id::Intelligence,
            Id::LongitudeHigh,
            Id::LongitudeLow,
            Id::LatitudeHigh,
            Id::LatitudeLow,
            PageControl::GoTo,
            Id::MapName};
}

// The map name is the one row declared as the page's own, with no field path, so its two
// directions are given here. One lambda turns the map byte into a name for the page and the other
// turns the name back into a byte.
void CUltimaV::DeclareMapping(FieldMapping& map) {
    // The map byte is written only when the map changes: it also numbers the floor of a
    // town or dungeon, which rewriting would lose; a floor shown as its code comes back as it.
    CFile_Data_U5& r = SavedGame;
    // Both lambdas capture r by reference and so refer to SavedGame itself, a member of the page.
    // They stay valid after this function returns and see whatever file is loaded later.
    map.Bind(
        Row(Id::MapName).Text, [&r] { return UltimaVTravel::MapName(r.Map); },
        [&r](const QString& name) {
            // The lookup writes to a local first, so that a name with no code of its own leaves
            // the map byte exactly as it was.
            quint8 code = 0;
            if (UltimaVTravel::MapCode(name, code))
                r.Map = code;
        });
    // The slot lists depend on the texts that a refresh puts into the rows, so they can be
    // adjusted only once it is done.
    map.AfterRefresh([this] { FitListsToCharacter(); });
}

// Runs after each refresh and needs no memory of the previous character, because anything beyond
// the declared entries is known to be left over. If a weapon slot holds shield code 4, the weapon
// list gains one entry at its end for that character and loses it again at the next refresh that
// does not need it.
void CUltimaV::FitListsToCharacter() {
    // Either hand may hold a weapon or a shield, and a byte may hold a code of no entry at
    // all: such a code gets an entry of its own while its character is shown, so it is
    // kept, and it goes when another character is shown.
    for (int id : {Id::Sex, Id::Class, Id::Health, Id::Weapon, Id::Armour, Id::Helm, Id::Shield,
                   Id::AmuletWorn, Id::RingWorn}) {
        // The cast gives null when there is no such control or it is not a combo box; that slot is
        // then passed over and the others are still handled.
        auto* combo = qobject_cast<QComboBox*>(Control(id));
        if (!combo)
            continue;
        // The row holds both things needed: the entries as declared, which never include an added
        // one, and the text that this character requires.
        const PageRow& row = Row(id);
        // Trimming comes before adding, since the other way round would remove the entry just
        // added. Entries are only ever added at the end, so taking them from the end leaves the
        // declared ones in place. On the first run there is nothing to remove.
        while (combo->count() > row.Control.Entries.size())
            combo->removeItem(combo->count() - 1);
        // The text is taken from the row and not from the box, whose selection may just have
        // changed by the removal. The match is exact, so a longer name that merely contains the
        // text does not count as found. Without the added entry the list would offer nothing that
        // stands for the stored code.
        if (combo->findText(row.Text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            combo->addItem(row.Text);
    }
}

// Reads the rows and not SavedGame, so the result is what the page holds at the moment, including
// letters not yet exchanged. The order is again that of Position.
CUltimaV::Position CUltimaV::ShownPosition() {
    return {Row(Id::LatitudeHigh).Text, Row(Id::LatitudeLow).Text, Row(Id::LongitudeHigh).Text,
            Row(Id::LongitudeLow).Text, Row(Id::MapName).Text};
}

// Changes only the rows' texts. The coordinate bytes and the map byte change later, when the rows
// are exchanged, so a position picked from the list passes through the same steps as one typed by
// hand.
void CUltimaV::ShowPosition(const Position& position) {
    // left(1) keeps to the one letter a box can take, and gives an empty text for an empty one.
    Row(Id::LatitudeHigh).Text = position.LatitudeHigh.left(1);
    Row(Id::LatitudeLow).Text = position.LatitudeLow.left(1);
    Row(Id::LongitudeHigh).Text = position.LongitudeHigh.left(1);
    Row(Id::LongitudeLow).Text = position.LongitudeLow.left(1);
    // The map must be set along with the letters, since the same coordinates exist in both
    // Britannia and the Underworld.
    Row(Id::MapName).Text = position.Map;
}
