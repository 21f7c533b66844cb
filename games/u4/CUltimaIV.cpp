/*
 * Builds the Ultima IV page, which edits one party record, SavedGame. The constructor sets up the
 * state that decides what the shared controls show: the current character, the item picked in each
 * store, the virtue picked for the rune and for the value, and the list of places. DeclareRows
 * ties the controls to fields of the record by name, and uses that state to choose the array
 * element or bit. ExchangeOrder gives the sequence in which controls are exchanged, which differs
 * from their order on the page.
 */
#include "games/u4/CUltimaIV.h"

#include "games/u4/UltimaIVLimits.h"
#include "games/u4/UltimaIVNames.h"
#include "pages/NibbleLetters.h"
#include "platform/TemplateBuilders.h"

namespace {

namespace Id = UltimaIVControl;
using namespace TemplateBuilders;

// The lambda runs once, on the first call, and later calls return the same profile. It uses
// nothing of the page, because the constructor passes the result to the base class before the
// page's own members exist.
const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        // This local hides the static of the same name, which is still being initialised while the
        // lambda runs.
        GameProfile profile = MakeGameProfile("Ultima IV", ":/res/ultima4.png");
        // The pattern goes by the start of the file name and not by its extension, so a party file
        // renamed to begin differently is not matched.
        profile.OpenFilter = "Ultima IV Saved Game | party*.*||";
        profile.SaveAsFilter = "Ultima IV Saved Game | party*.*||";
        profile.SaveAsExtension = "sav";
        profile.LoadFailText = "File not opened";
        profile.SaveAsFailText = "    Error ! Can't save file";
        profile.SaveAsCancelText = "File not saved";
        profile.FileDescription = "an Ultima IV party file";
        profile.PictureId = 1055;
        profile.PictureX = 370;
        profile.StatusFrameWidth = 470;
        // Keeps an address, so the object UltimaIVLimits() refers to must live as long as the
        // profile does.
        profile.Limits = &UltimaIVLimits();
        return profile;
    }();
    return profile;
}

// A coordinate is one byte written as two letters, the high nibble first, with A for 0 up to P for
// 15. B'C is therefore 0x12, or 18.
const char* const LatitudeTip = "Latitude (A'A to P'P)";
const char* const LongitudeTip = "Longitude (A'A to P'P)";

} // namespace

CUltimaIV::CUltimaIV(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    // In these six pickers the 0 and the name after it belong together: Awaken is spell 0 and
    // Sulfur Ash is reagent 0. If the order of a name list changes, the starting name has to
    // change with it.
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaIVNames::Spells(), 0, "Awaken"};
    Reagents = {Id::ReagentList, Id::ReagentQuantity, UltimaIVNames::Reagents(), 0, "Sulfur Ash"};
    PartyArmour = {Id::ArmourList, Id::ArmourQuantity, UltimaIVNames::Armours(), 0, "Skin"};
    PartyWeapons = {Id::WeaponList, Id::WeaponQuantity, UltimaIVNames::Weapons(), 0, "Hands"};
    ValueVirtue = {Id::VirtueList, Id::VirtueValue, UltimaIVNames::Virtues(), 0, "Honesty"};
    // Uses the same virtue names as ValueVirtue but keeps its own choice, so the page can show the
    // rune of one virtue beside the value of another.
    RuneVirtue = {Id::RuneList, Id::Rune, UltimaIVNames::Virtues(), 0, "Honesty"};
    // The lambda returns a view of the 16 name bytes inside SavedGame, not a copy, so a write
    // through it changes the record. The index is not checked and must be 0 to 7.
    Selector = {Id::Name, int(SavedGame.Characters.size()),
                [this](int k) { return std::span<char>(SavedGame.Characters[size_t(k)].Name); }};
    UseCharacterSelector(Selector);

    std::vector<GoToPlaces<Letters>::Place> places;
    for (const UltimaIVNames::Place& place : UltimaIVNames::Places()) {
        // Upper case matches the A to P notation of the position boxes, whichever case the table
        // uses.
        const QString latitude = QString(place.Latitude).toUpper();
        const QString longitude = QString(place.Longitude).toUpper();
        // Splits each coordinate over two boxes: latitude "BC" gives "B" and "C". The table must
        // hold two letters with no mark between them, since mid(1) takes all that follows the
        // first. The order, latitude before longitude, has to agree with both lambdas below.
        places.push_back(
            {place.Name, {latitude.left(1), latitude.mid(1), longitude.left(1), longitude.mid(1)}});
    }
    // Gives the places, a reader of the position, a writer of it and the starting letters. Four
    // times "A" is position 0, 0, the same as in a cleared party.
    Places = {std::move(places),
              [this] {
                  // Reads the text of the four rows and not the bytes in SavedGame.
                  return Letters{Row(Id::Latitude1).Text, Row(Id::Latitude2).Text,
                                 Row(Id::Longitude1).Text, Row(Id::Longitude2).Text};
              },
              [this](const Letters& letters) {
                  // Changes the rows' text alone; the latitude and longitude bytes of the record
                  // are not touched here. Letters B, C, D, E give latitude B'C and longitude D'E.
                  Row(Id::Latitude1).Text = letters[0];
                  Row(Id::Latitude2).Text = letters[1];
                  Row(Id::Longitude1).Text = letters[2];
                  Row(Id::Longitude2).Text = letters[3];
              },
              Letters{"A", "A", "A", "A"}};
    UseGoToPlaces(Places);
    // An unopened page shows, and would save, a cleared party.
    SavedGame.Clear();
}

// Builds the path to a field of one character: with Selector.Current at 2, "hitPoints" leads to
// the hit points of the third character.
FieldPath CUltimaIV::Shown(const QString& name) const {
    // The index is passed as a function so that it can be looked up when the path is used. A plain
    // number would tie the row to whichever character was current when the rows were declared.
    return Party(name).Within("characters", [this] { return Selector.Current; });
}

// A Bound row ties a control to a field, and a Picker row chooses which element a neighbouring
// Bound row shows: with Garlic picked, index 2, the reagent quantity is reagentCounts[2]. The
// field names are plain strings the compiler cannot check against the record, so they must be
// spelled as in the walk in CFile_Data_U4.cpp.
std::vector<PageRow> CUltimaIV::DeclareRows() {
    using namespace UltimaIVNames;
    using NibbleLetters::Nibble;
    // Several controls can share one field, told apart by Bit or Letter: the stone boxes share one
    // byte, so Blue and Red alone make 1 + 4 = 5, and each coordinate byte has a box for either
    // nibble. Where a label is shared or repeated, as with the four called "Quantity", Named tells
    // the controls apart. The length limit for names comes from sizeof, so it follows the array in
    // the record.
    return {
        // Players Stats: the character shown, picked by its name.
        Group("Players Stats", 7, 9, 116, 202),
        CharacterList(NamesUpTo(List(Id::Name, 58, 22, 48, 135, {""},
                                     "The names of your characters. Choose the character to edit."),
                                int(sizeof(CFile_Data_U4::Character::Name))))
            .Labelled(Text("Name", 16, 26, 20)),
        Bound(List(Id::Sex, 58, 36, 48, 135, Sexes().Texts(), "The sex of the selected character."),
              Shown("sex"))
            .Labelled(Text("Sex", 16, 39, 13))
            .CommittedOnPick(),
        Bound(List(Id::Class, 58, 50, 48, 104, Classes(),
                   "The class of the selected character. Each has its advantages."),
              Shown("class"))
            .Labelled(Text("Class", 16, 52, 18))
            .CommittedOnPick(),
        Bound(List(Id::Health, 58, 64, 48, 104, Statuses().Texts(), "Your health condition."),
              Shown("status"))
            .Labelled(Text("Health", 16, 65, 22))
            .CommittedOnPick(),
        Bound(Edit(Id::HitPoints, 58, 78, 22,
                   "The amount of damage the selected  character can absorb before death."),
              Shown("hitPoints"))
            .Labelled(Text("Hit/Max Hit", 16, 80, 37))
            .Named("Hit points"),
        Bound(Edit(Id::MaxHitPoints, 84, 78, 22), Shown("maxHitPoints"))
            .Named("Maximum hit points"),
        Bound(Edit(Id::Experience, 58, 91, 22, "Determines the level of the selected character."),
              Shown("experience"))
            .Labelled(Text("Experience", 16, 93, 36)),
        Bound(Edit(Id::Strength, 58, 104, 22, "Determines the damage you inflict against foes."),
              Shown("strength"))
            .Labelled(Text("Strength", 16, 105, 28)),
        Bound(Edit(Id::Dexterity, 58, 117, 22, "Determines the severity of your blows."),
              Shown("dexterity"))
            .Labelled(Text("Dexterity", 16, 118, 28)),
        Bound(Edit(Id::Intelligence, 58, 130, 22,
                   "Affects the potency of offensive spells and the purchase price of goods in "
                   "shops."),
              Shown("intelligence"))
            .Labelled(Text("Intelligence", 16, 131, 37)),
        Bound(
            Edit(Id::Magic, 58, 142, 22, "Determines the amount of the selected character's mana."),
            Shown("magicPoints"))
            .Labelled(Text("Magic", 16, 144, 20)),
        Bound(List(Id::Weapon, 58, 165, 58, 132, Weapons(),
                   "The weapon the selected character is holding."),
              Shown("weapon"))
            .Labelled(Text("Weapon", 18, 166, 28))
            .CommittedOnPick(),
        Bound(List(Id::Armour, 58, 179, 58, 92, Armours(),
                   "The armour the selected character is wearing."),
              Shown("armour"))
            .Labelled(Text("Armor", 19, 181, 19))
            .CommittedOnPick(),

        // Party Equipment: one item of each store at a time, its count beside it.
        Group("Party Equipment", 129, 9, 221, 139),
        Picker({.Id = Id::SpellList,
                .Kind = ControlKind::SortedDropList,
                .X = 178,
                .Y = 22,
                .W = 60,
                .H = 249,
                .Entries = UltimaIVNames::Spells(),
                .Tip = "Magical spells in alphabetical order."},
               Spells)
            .Labelled(Text("Spells", 142, 24, 20)),
        Bound(Edit(Id::SpellQuantity, 300, 22, 25), Picked("spellCounts", Spells))
            .Labelled(Text("Quantity", 263, 24, 27))
            .Named("Spell quantity"),
        Picker(List(Id::ReagentList, 178, 36, 60, 94, UltimaIVNames::Reagents(),
                    "Magical reagents. When mixed up correctly they create spells."),
               Reagents)
            .Labelled(Text("Reagents", 142, 38, 32)),
        Bound(Edit(Id::ReagentQuantity, 300, 36, 25), Picked("reagentCounts", Reagents))
            .Labelled(Text("Quantity", 263, 38, 27))
            .Named("Reagent quantity"),
        Picker(List(Id::ArmourList, 178, 55, 60, 94, Armours(), "Armour from worst to the best."),
               PartyArmour)
            .Labelled(Text("Armour", 142, 58, 23)),
        Bound(Edit(Id::ArmourQuantity, 300, 55, 26), Picked("armourCounts", PartyArmour))
            .Labelled(Text("Quantity", 263, 58, 27))
            .Named("Armour quantity"),
        Picker(List(Id::WeaponList, 178, 69, 60, 180, Weapons(), "Weapons from worst to the best."),
               PartyWeapons)
            .Labelled(Text("Weapons", 142, 72, 32)),
        Bound(Edit(Id::WeaponQuantity, 300, 69, 26), Picked("weaponCounts", PartyWeapons))
            .Labelled(Text("Quantity", 264, 71, 27))
            .Named("Weapon quantity"),
        // Food is kept in hundredths and shown whole; an untouched value keeps its hundredths.
        Bound(Edit(Id::Food, 178, 97, 33, "If food runs out your party will die."), Party("food"))
            .Labelled(Text("Food", 142, 99, 17))
            .ScannedSigned(),
        Bound(Edit(Id::Gold, 293, 97, 33, "Money."), Party("gold"))
            .Labelled(Text("Gold", 258, 100, 16)),
        Bound(Edit(Id::Torches, 178, 112, 33, "The source of light in dark areas."),
              Party("torches"))
            .Labelled(Text("Torches", 141, 115, 27)),
        Bound(Edit(Id::Gems, 293, 112, 33, "Used to peer the surrounding area."), Party("gems"))
            .Labelled(Text("Gems", 258, 115, 19)),
        Bound(Edit(Id::Keys, 178, 127, 33, "Used to pick locks."), Party("keys"))
            .Labelled(Text("Keys", 142, 129, 16)),
        Bound(Edit(Id::Sextants, 293, 127, 33, "Used to determine the location of your party."),
              Party("sextants"))
            .Labelled(Text("Sextants", 258, 130, 28)),

        // Quest Items: one box per bit. The game keeps the Key of Courage in bit 5 and the
        // Key of Truth in bit 7; bit 1 (the skull destroyed) and the high byte's other bits
        // have no box.
        Group("Quest Items", 129, 150, 221, 61),
        Bound(
            CheckBox(Id::MondainsSkull, "Mondain's Skull", 137, 162, 65, "Used to open the Codex."),
            Party("questItems"))
            .Bit(0),
        Bound(CheckBox(Id::SilverHorn, "Silver Horn", 210, 162, 51,
                       "Used to go to the shrine of humility."),
              Party("moreQuestItems"))
            .Bit(0),
        Bound(CheckBox(Id::Wheel, "Wheel", 277, 162, 37, "The wheel of H.M.S. Cape"),
              Party("moreQuestItems"))
            .Bit(1),
        Bound(CheckBox(Id::CandleOfLove, "Candle of Love", 137, 175, 64,
                       "The \"sigil\" of the Principle of Love"),
              Party("questItems"))
            .Bit(2),
        Bound(CheckBox(Id::BookOfTruth, "Book of Truth", 210, 175, 59,
                       "The \"sigil\" of the Principle of Truth."),
              Party("questItems"))
            .Bit(3),
        Bound(CheckBox(Id::BellOfCourage, "Bell of Courage", 277, 175, 64,
                       "The \"sigil\" of the Principle of Courage."),
              Party("questItems"))
            .Bit(4),
        Bound(CheckBox(Id::KeyOfLove, "Key of Love", 137, 188, 54), Party("questItems")).Bit(6),
        Bound(CheckBox(Id::KeyOfTruth, "Key of Truth", 210, 188, 55), Party("questItems")).Bit(7),
        Bound(CheckBox(Id::KeyOfCourage, "Key of Courage", 277, 188, 65), Party("questItems"))
            .Bit(5),

        // Virtues: stones, a rune and a value, each of the virtue picked beside it.
        Group("Virtues", 7, 214, 344, 49),
        Text("Stones", 13, 228, 23),
        Bound(CheckBox(Id::BlueStone, "Blue", 45, 228, 28, "The Stone of Honesty."),
              Party("stones"))
            .Bit(0),
        Bound(CheckBox(Id::YellowStone, "Yellow", 89, 228, 34, "The Stone of Compassion."),
              Party("stones"))
            .Bit(1),
        Bound(CheckBox(Id::RedStone, "Red", 130, 228, 27, "The Stone of Valor."), Party("stones"))
            .Bit(2),
        Bound(CheckBox(Id::GreenStone, "Green", 168, 228, 33, "The Stone of Justice."),
              Party("stones"))
            .Bit(3),
        Bound(CheckBox(Id::OrangeStone, "Orange", 45, 242, 37, "The Stone of Sacrifice."),
              Party("stones"))
            .Bit(4),
        Bound(CheckBox(Id::PurpleStone, "Purple", 89, 242, 34, "The Stone of Honor."),
              Party("stones"))
            .Bit(5),
        Bound(CheckBox(Id::WhiteStone, "White", 130, 242, 35, "The Stone of Spirituality."),
              Party("stones"))
            .Bit(6),
        Bound(CheckBox(Id::BlackStone, "Black", 168, 242, 34, "The Stone of Humility."),
              Party("stones"))
            .Bit(7),
        // The rune of whichever virtue the list beside the box picks.
        Bound(CheckBox(Id::Rune, "Rune of", 238, 228, 41), Party("runes")).BitOf([this] {
            // The bit changes with the list, so it is looked up through a function and not fixed
            // here. Valor is index 2, which makes the box stand for mask 0x04 of the runes byte.
            // This relies on the virtue names being in bit order.
            return RuneVirtue.Index;
        }),
        Picker(List(Id::RuneList, 282, 227, 55, 82, Virtues(),
                    "Used to meditate at the selected Shrine."),
               RuneVirtue)
            .Named("Virtue of the rune"),
        Bound(Edit(Id::VirtueValue, 224, 241, 23), Picked("virtues", ValueVirtue))
            .Named("Virtue value")
            .NotValidatedOnLeave(),
        Picker(List(Id::VirtueList, 282, 241, 55, 82, Virtues(),
                    "00 : Avatar in that virtue. 01->99  Value for Bad to Good in that Virtue"),
               ValueVirtue)
            .Labelled(Text("% of", 259, 242, 14))
            .Named("Virtue of the value"),

        // General: moves and the position, typed as letters or picked by place.
        Group("General", 369, 152, 106, 61),
        Bound(Edit(Id::Moves, 409, 164, 60, "The amount of moves your character has taken."),
              Party("moves"))
            .Labelled(Text("Moves", 375, 166, 22)),
        Bound(Edit(Id::Latitude1, 409, 179, 10, LatitudeTip), Party("latitude"))
            .Labelled(Text("Location", 375, 181, 28))
            .Letter(Nibble::High)
            .Named("Latitude, first letter"),
        Bound(Edit(Id::Latitude2, 423, 179, 10, LatitudeTip), Party("latitude"))
            .Letter(Nibble::Low)
            .Named("Latitude, second letter"),
        Bound(Edit(Id::Longitude1, 445, 179, 10, LongitudeTip), Party("longitude"))
            .Letter(Nibble::High)
            .Named("Longitude, first letter"),
        Bound(Edit(Id::Longitude2, 459, 179, 10, LongitudeTip), Party("longitude"))
            .Letter(Nibble::Low)
            .Named("Longitude, second letter"),
        GoToList(List(PageControl::GoTo, 398, 194, 72, 91, GoToEntries(),
                      "To go somewhere, your party must be outside (not in dungeon)"))
            .Labelled(Text("Go to", 375, 197, 18)),
    };
}

// Each store list, and the virtue list of the value, stands before its quantity, so the choice of
// element comes before the number that belongs to it; keep those pairs in that order. Moving other
// entries changes which error is reported first: if Strength and Gold are both refused, Strength
// is the one named. The character selector and the check boxes are not in this list.
QList<int> CUltimaIV::ExchangeOrder() const {
    // The designed order: an exchange stops at, and reports, the first field refused.
    return {
        Id::Sex,         Id::Sextants,     Id::SpellList,  Id::SpellQuantity,  PageControl::Status,
        Id::Strength,    Id::Torches,      Id::Weapon,     Id::WeaponList,     Id::WeaponQuantity,
        Id::Experience,  Id::Armour,       Id::ArmourList, Id::ArmourQuantity, Id::VirtueList,
        Id::VirtueValue, Id::Class,        Id::Dexterity,  Id::Food,           Id::Gems,
        Id::Gold,        Id::Health,       Id::HitPoints,  Id::Intelligence,   Id::Keys,
        Id::Longitude1,  Id::Longitude2,   Id::Latitude1,  Id::Latitude2,      PageControl::GoTo,
        Id::Magic,       Id::MaxHitPoints, Id::Moves,      Id::ReagentList,    Id::ReagentQuantity,
        Id::RuneList};
}
