#include "games/u4/CUltimaIV.h"

#include "games/u4/UltimaIVNames.h"
#include "pages/NibbleLetters.h"
#include "platform/TemplateBuilders.h"

#include <limits>

namespace {

namespace Id = UltimaIVControl;
using namespace TemplateBuilders;

const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima IV", ":/res/ultima4.png");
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
        return profile;
    }();
    return profile;
}

// A static placed exactly where the template has it.
ControlSpec Text(const QString& text, int x, int y, int w, int forId = -1) {
    return {.Kind = ControlKind::Label,
            .Text = text,
            .X = x,
            .Y = y,
            .W = w,
            .H = 8,
            .LabelFor = forId};
}

ControlSpec List(int id, int x, int y, int w, int h, const QStringList& entries,
                 const QString& tip = {}) {
    ControlSpec list = DropList(id, x, y, w, entries, tip);
    list.H = h;
    return list;
}

const char* const LatitudeTip = "Latitude (A'A to P'P)";
const char* const LongitudeTip = "Longitude (A'A to P'P)";

} // namespace

CUltimaIV::CUltimaIV(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    Spells = {Id::SpellList, Id::SpellQuantity, UltimaIVNames::Spells(), 0, "Awaken"};
    Reagents = {Id::ReagentList, Id::ReagentQuantity, UltimaIVNames::Reagents(), 0, "Sulfur Ash"};
    PartyArmour = {Id::ArmourList, Id::ArmourQuantity, UltimaIVNames::Armours(), 0, "Skin"};
    PartyWeapons = {Id::WeaponList, Id::WeaponQuantity, UltimaIVNames::Weapons(), 0, "Hands"};
    ValueVirtue = {Id::VirtueList, Id::VirtueValue, UltimaIVNames::Virtues(), 0, "Honesty"};
    RuneVirtue = {Id::RuneList, Id::Rune, UltimaIVNames::Virtues(), 0, "Honesty"};
    for (ItemList* list :
         {&Spells, &Reagents, &PartyArmour, &PartyWeapons, &ValueVirtue, &RuneVirtue})
        AddItemList(*list);
    // A pick of the character's own codes is stored at once.
    for (int id : {Id::Sex, Id::Class, Id::Health, Id::Weapon, Id::Armour})
        CommitOnPick(id);

    Selector = {Id::Name, int(SavedGame.Characters.size()),
                [this](int k) { return std::span<char>(SavedGame.Characters[size_t(k)].Name); }};
    UseCharacterSelector(Selector);

    // Quest items. The game keeps the Key of Courage in bit 5 and the Key of Truth in bit 7;
    // bit 1 (the skull destroyed) and the high byte's other bits have no box.
    const auto low = [this]() -> quint8& { return SavedGame.QuestItemsLow; };
    const auto high = [this]() -> quint8& { return SavedGame.QuestItemsHigh; };
    const std::pair<int, int> lowBits[] = {
        {Id::MondainsSkull, 0}, {Id::CandleOfLove, 2}, {Id::BookOfTruth, 3}, {Id::BellOfCourage, 4},
        {Id::KeyOfCourage, 5},  {Id::KeyOfLove, 6},    {Id::KeyOfTruth, 7}};
    for (const auto& [id, bit] : lowBits)
        AddFlagBox(FlagBit(id, low, bit));
    AddFlagBox(FlagBit(Id::SilverHorn, high, 0));
    AddFlagBox(FlagBit(Id::Wheel, high, 1));
    const int stones[] = {Id::BlueStone,   Id::YellowStone, Id::RedStone,   Id::GreenStone,
                          Id::OrangeStone, Id::PurpleStone, Id::WhiteStone, Id::BlackStone};
    for (int bit = 0; bit < 8; ++bit)
        AddFlagBox(FlagBit(
            stones[bit], [this]() -> quint8& { return SavedGame.Stones; }, bit));
    // The rune of whichever virtue the list beside the box picks.
    AddFlagBox({Id::Rune, [this] { return TestFlagBit(SavedGame.Runes, RuneVirtue.Index); },
                [this](bool on) { SetFlagBit(SavedGame.Runes, RuneVirtue.Index, on ? 1 : 0); }});

    std::vector<GoToPlaces<Letters>::Place> places;
    for (const UltimaIVNames::Place& place : UltimaIVNames::Places()) {
        const QString latitude = QString(place.Latitude).toUpper();
        const QString longitude = QString(place.Longitude).toUpper();
        places.push_back(
            {place.Name, {latitude.left(1), latitude.mid(1), longitude.left(1), longitude.mid(1)}});
    }
    Places = {std::move(places),
              [this] {
                  return Letters{Latitude1, Latitude2, Longitude1, Longitude2};
              },
              [this](const Letters& letters) {
                  Latitude1 = letters[0];
                  Latitude2 = letters[1];
                  Longitude1 = letters[2];
                  Longitude2 = letters[3];
              },
              Letters{"A", "A", "A", "A"}};
    UseGoToPlaces(Places);
    // An unopened page shows, and would save, a cleared party.
    SavedGame.Clear();
}

std::vector<ControlSpec> CUltimaIV::PageControls() const {
    std::vector<ControlSpec> controls = {
        // Players Stats: the character shown, picked by its name.
        Group("Players Stats", 7, 9, 116, 202),
        Text("Name", 16, 26, 20, Id::Name),
        NamesUpTo(List(Id::Name, 58, 22, 48, 135, {""},
                       "The names of your characters. Choose the character to edit."),
                  int(sizeof(CFile_Data_U4::Character::Name))),
        Text("Sex", 16, 39, 13, Id::Sex),
        List(Id::Sex, 58, 36, 48, 135, UltimaIVNames::Sexes().Texts(),
             "The sex of the selected character."),
        Text("Class", 16, 52, 18, Id::Class),
        List(Id::Class, 58, 50, 48, 104, UltimaIVNames::Classes(),
             "The class of the selected character. Each has its advantages."),
        Text("Health", 16, 65, 22, Id::Health),
        List(Id::Health, 58, 64, 48, 104, UltimaIVNames::Statuses().Texts(),
             "Your health condition."),
        Text("Hit/Max Hit", 16, 80, 37, Id::HitPoints),
        Edit(Id::HitPoints, 58, 78, 22,
             "The amount of damage the selected  character can absorb before death."),
        Edit(Id::MaxHitPoints, 84, 78, 22),
        Text("Experience", 16, 93, 36, Id::Experience),
        Edit(Id::Experience, 58, 91, 22, "Determines the level of the selected character."),
        Text("Strength", 16, 105, 28, Id::Strength),
        Edit(Id::Strength, 58, 104, 22, "Determines the damage you inflict against foes."),
        Text("Dexterity", 16, 118, 28, Id::Dexterity),
        Edit(Id::Dexterity, 58, 117, 22, "Determines the severity of your blows."),
        Text("Intelligence", 16, 131, 37, Id::Intelligence),
        Edit(Id::Intelligence, 58, 130, 22,
             "Affects the potency of offensive spells and the purchase price of goods in "
             "shops."),
        Text("Magic", 16, 144, 20, Id::Magic),
        Edit(Id::Magic, 58, 142, 22, "Determines the amount of the selected character's mana."),
        Text("Weapon", 18, 166, 28, Id::Weapon),
        List(Id::Weapon, 58, 165, 58, 132, UltimaIVNames::Weapons(),
             "The weapon the selected character is holding."),
        Text("Armor", 19, 181, 19, Id::Armour),
        List(Id::Armour, 58, 179, 58, 92, UltimaIVNames::Armours(),
             "The armour the selected character is wearing."),

        // Party Equipment: one item of each store at a time, its count beside it.
        Group("Party Equipment", 129, 9, 221, 139),
        Text("Spells", 142, 24, 20, Id::SpellList),
        {.Id = Id::SpellList,
         .Kind = ControlKind::SortedDropList,
         .X = 178,
         .Y = 22,
         .W = 60,
         .H = 249,
         .Entries = UltimaIVNames::Spells(),
         .Tip = "Magical spells in alphabetical order."},
        Text("Quantity", 263, 24, 27, Id::SpellQuantity),
        Edit(Id::SpellQuantity, 300, 22, 25),
        Text("Reagents", 142, 38, 32, Id::ReagentList),
        List(Id::ReagentList, 178, 36, 60, 94, UltimaIVNames::Reagents(),
             "Magical reagents. When mixed up correctly they create spells."),
        Text("Quantity", 263, 38, 27, Id::ReagentQuantity),
        Edit(Id::ReagentQuantity, 300, 36, 25),
        Text("Armour", 142, 58, 23, Id::ArmourList),
        List(Id::ArmourList, 178, 55, 60, 94, UltimaIVNames::Armours(),
             "Armour from worst to the best."),
        Text("Quantity", 263, 58, 27, Id::ArmourQuantity),
        Edit(Id::ArmourQuantity, 300, 55, 26),
        Text("Weapons", 142, 72, 32, Id::WeaponList),
        List(Id::WeaponList, 178, 69, 60, 180, UltimaIVNames::Weapons(),
             "Weapons from worst to the best."),
        Text("Quantity", 264, 71, 27, Id::WeaponQuantity),
        Edit(Id::WeaponQuantity, 300, 69, 26),
        Text("Food", 142, 99, 17, Id::Food),
        Edit(Id::Food, 178, 97, 33, "If food runs out your party will die."),
        Text("Gold", 258, 100, 16, Id::Gold),
        Edit(Id::Gold, 293, 97, 33, "Money."),
        Text("Torches", 141, 115, 27, Id::Torches),
        Edit(Id::Torches, 178, 112, 33, "The source of light in dark areas."),
        Text("Gems", 258, 115, 19, Id::Gems),
        Edit(Id::Gems, 293, 112, 33, "Used to peer the surrounding area."),
        Text("Keys", 142, 129, 16, Id::Keys),
        Edit(Id::Keys, 178, 127, 33, "Used to pick locks."),
        Text("Sextants", 258, 130, 28, Id::Sextants),
        Edit(Id::Sextants, 293, 127, 33, "Used to determine the location of your party."),

        // Quest Items: one box per bit.
        Group("Quest Items", 129, 150, 221, 61),
        CheckBox(Id::MondainsSkull, "Mondain's Skull", 137, 162, 65, "Used to open the Codex."),
        CheckBox(Id::SilverHorn, "Silver Horn", 210, 162, 51,
                 "Used to go to the shrine of humility."),
        CheckBox(Id::Wheel, "Wheel", 277, 162, 37, "The wheel of H.M.S. Cape"),
        CheckBox(Id::CandleOfLove, "Candle of Love", 137, 175, 64,
                 "The \"sigil\" of the Principle of Love"),
        CheckBox(Id::BookOfTruth, "Book of Truth", 210, 175, 59,
                 "The \"sigil\" of the Principle of Truth."),
        CheckBox(Id::BellOfCourage, "Bell of Courage", 277, 175, 64,
                 "The \"sigil\" of the Principle of Courage."),
        CheckBox(Id::KeyOfLove, "Key of Love", 137, 188, 54),
        CheckBox(Id::KeyOfTruth, "Key of Truth", 210, 188, 55),
        CheckBox(Id::KeyOfCourage, "Key of Courage", 277, 188, 65),

        // Virtues: stones, a rune and a value, each of the virtue picked beside it.
        Group("Virtues", 7, 214, 344, 49),
        Text("Stones", 13, 228, 23),
        CheckBox(Id::BlueStone, "Blue", 45, 228, 28, "The Stone of Honesty."),
        CheckBox(Id::YellowStone, "Yellow", 89, 228, 34, "The Stone of Compassion."),
        CheckBox(Id::RedStone, "Red", 130, 228, 27, "The Stone of Valor."),
        CheckBox(Id::GreenStone, "Green", 168, 228, 33, "The Stone of Justice."),
        CheckBox(Id::OrangeStone, "Orange", 45, 242, 37, "The Stone of Sacrifice."),
        CheckBox(Id::PurpleStone, "Purple", 89, 242, 34, "The Stone of Honor."),
        CheckBox(Id::WhiteStone, "White", 130, 242, 35, "The Stone of Spirituality."),
        CheckBox(Id::BlackStone, "Black", 168, 242, 34, "The Stone of Humility."),
        CheckBox(Id::Rune, "Rune of", 238, 228, 41),
        List(Id::RuneList, 282, 227, 55, 82, UltimaIVNames::Virtues(),
             "Used to meditate at the selected Shrine."),
        Edit(Id::VirtueValue, 224, 241, 23),
        Text("% of", 259, 242, 14, Id::VirtueList),
        List(Id::VirtueList, 282, 241, 55, 82, UltimaIVNames::Virtues(),
             "00 : Avatar in that virtue. 01->99  Value for Bad to Good in that Virtue"),

        // General: moves and the position, typed as letters or picked by place.
        Group("General", 369, 152, 106, 61),
        Text("Moves", 375, 166, 22, Id::Moves),
        Edit(Id::Moves, 409, 164, 60, "The amount of moves your character has taken."),
        Text("Location", 375, 181, 28, Id::Latitude1),
        Edit(Id::Latitude1, 409, 179, 10, LatitudeTip),
        Edit(Id::Latitude2, 423, 179, 10, LatitudeTip),
        Edit(Id::Longitude1, 445, 179, 10, LongitudeTip),
        Edit(Id::Longitude2, 459, 179, 10, LongitudeTip),
        Text("Go to", 375, 197, 18, PageControl::GoTo),
        List(PageControl::GoTo, 398, 194, 72, 91, UltimaIVNames::GoToEntries(),
             "To go somewhere, your party must be outside (not in dungeon)"),
    };
    // Controls whose label is shared, or that have none, are named for screen readers.
    NameForScreenReaders(controls, {
                                       {Id::HitPoints, "Hit points"},
                                       {Id::MaxHitPoints, "Maximum hit points"},
                                       {Id::SpellQuantity, "Spell quantity"},
                                       {Id::ReagentQuantity, "Reagent quantity"},
                                       {Id::ArmourQuantity, "Armour quantity"},
                                       {Id::WeaponQuantity, "Weapon quantity"},
                                       {Id::RuneList, "Virtue of the rune"},
                                       {Id::VirtueValue, "Virtue value"},
                                       {Id::VirtueList, "Virtue of the value"},
                                       {Id::Latitude1, "Latitude, first letter"},
                                       {Id::Latitude2, "Latitude, second letter"},
                                       {Id::Longitude1, "Longitude, first letter"},
                                       {Id::Longitude2, "Longitude, second letter"},
                                   });
    return controls;
}

void CUltimaIV::DeclareExchange(DataExchange& dx) {
    // The designed order: an exchange stops at, and reports, the first field refused.
    const qint32 anyMoves = std::numeric_limits<qint32>::min();
    dx.Combo(Id::Sex, Sex);
    dx.Unsigned(Id::Sextants, Sextants, 0, 99);
    dx.Combo(Id::SpellList, Spells.Text);
    dx.Unsigned(Id::SpellQuantity, SpellQuantity, 0, 99);
    dx.Text(PageControl::Status, StatusText);
    dx.Unsigned(Id::Strength, Strength, 0, 99);
    dx.Unsigned(Id::Torches, Torches, 0, 99);
    dx.Combo(Id::Weapon, Weapon);
    dx.Combo(Id::WeaponList, PartyWeapons.Text);
    dx.Unsigned(Id::WeaponQuantity, WeaponQuantity, 0, 99);
    dx.Unsigned(Id::Experience, Experience, 0, 9999);
    dx.Combo(Id::Armour, Armour);
    dx.Combo(Id::ArmourList, PartyArmour.Text);
    dx.Unsigned(Id::ArmourQuantity, ArmourQuantity, 0, 99);
    dx.Combo(Id::VirtueList, ValueVirtue.Text);
    dx.Unsigned(Id::VirtueValue, VirtueValue, 0, 99);
    dx.Combo(Id::Class, Class);
    dx.Unsigned(Id::Dexterity, Dexterity, 0, 99);
    dx.Signed(Id::Food, Food, 0, 9999);
    dx.Unsigned(Id::Gems, Gems, 0, 99);
    dx.Unsigned(Id::Gold, Gold, 0, 9999);
    dx.Combo(Id::Health, Health);
    dx.Unsigned(Id::HitPoints, HitPoints, 0, 999);
    dx.Unsigned(Id::Intelligence, Intelligence, 0, 99);
    dx.Unsigned(Id::Keys, Keys, 0, 99);
    dx.Text(Id::Longitude1, Longitude1);
    dx.Text(Id::Longitude2, Longitude2);
    dx.Text(Id::Latitude1, Latitude1);
    dx.Text(Id::Latitude2, Latitude2);
    dx.Combo(PageControl::GoTo, GoToText);
    dx.Unsigned(Id::Magic, Magic, 0, 99);
    dx.Unsigned(Id::MaxHitPoints, MaxHitPoints, 0, 999);
    dx.Signed(Id::Moves, Moves, anyMoves, std::numeric_limits<qint32>::max());
    dx.Combo(Id::ReagentList, Reagents.Text);
    dx.Unsigned(Id::ReagentQuantity, ReagentQuantity, 0, 99);
    dx.Combo(Id::RuneList, RuneVirtue.Text);
}

void CUltimaIV::DeclareMapping(FieldMapping& map) {
    CFile_Data_U4& r = SavedGame;
    map.Bind(
        Moves, [&r] { return qint32(r.Moves); }, [&r](qint32 value) { r.Moves = quint32(value); });

    // The character shown: every binding looks the current one up when it runs.
    using Character = CFile_Data_U4::Character;
    const auto shown = FieldMapping::FieldsOf([this]() -> auto& { return Current(); });
    map.Number(HitPoints, shown(&Character::HitPoints));
    map.Number(MaxHitPoints, shown(&Character::MaxHitPoints));
    map.Number(Experience, shown(&Character::Experience));
    map.Number(Strength, shown(&Character::Strength));
    map.Number(Dexterity, shown(&Character::Dexterity));
    map.Number(Intelligence, shown(&Character::Intelligence));
    map.Number(Magic, shown(&Character::MagicPoints));

    UltimaIVNames::Sexes().Bind(map, Sex, shown(&Character::Sex));
    UltimaIVNames::Statuses().Bind(map, Health, shown(&Character::Status));
    CodeList(UltimaIVNames::Classes()).Bind(map, Class, shown(&Character::Class));
    CodeList(UltimaIVNames::Weapons()).Bind(map, Weapon, shown(&Character::Weapon));
    CodeList(UltimaIVNames::Armours()).Bind(map, Armour, shown(&Character::Armour));

    // Food is kept in hundredths and shown in whole units; an untouched value keeps its
    // hundredths.
    map.Bind(
        Food, [&r] { return qint32(r.Food / 100); },
        [&r](qint32 value) { r.Food = quint32(value) * 100; });
    map.Number(Gold, r.Gold);
    map.Number(Torches, r.Torches);
    map.Number(Gems, r.Gems);
    map.Number(Keys, r.Keys);
    map.Number(Sextants, r.Sextants);

    // Each quantity edit shows the count of the entry its list picks.
    map.Count(ArmourQuantity, r.ArmourCounts, PartyArmour);
    map.Count(WeaponQuantity, r.WeaponCounts, PartyWeapons);
    map.Count(SpellQuantity, r.MixedSpellCounts, Spells);
    map.Count(ReagentQuantity, r.ReagentCounts, Reagents);

    // Each location box is one nibble of its byte.
    using NibbleLetters::Nibble;
    NibbleLetters::Bind(map, Longitude1, r.Longitude, Nibble::High);
    NibbleLetters::Bind(map, Longitude2, r.Longitude, Nibble::Low);
    NibbleLetters::Bind(map, Latitude1, r.Latitude, Nibble::High);
    NibbleLetters::Bind(map, Latitude2, r.Latitude, Nibble::Low);

    map.Count(VirtueValue, r.Virtues, ValueVirtue);
}

QList<int> CUltimaIV::KillFocusControls() const {
    return {Id::HitPoints,      Id::MaxHitPoints,   Id::Experience,
            Id::Strength,       Id::Dexterity,      Id::Intelligence,
            Id::Magic,          Id::Food,           Id::Torches,
            Id::Keys,           Id::Gold,           Id::Gems,
            Id::Sextants,       Id::SpellQuantity,  Id::ReagentQuantity,
            Id::ArmourQuantity, Id::WeaponQuantity, Id::Moves};
}

QList<int> CUltimaIV::SetFocusControls() const {
    // The location and virtue edits and every list check the file too, without a kill focus.
    return KillFocusControls() + QList<int>{Id::Longitude1, Id::Longitude2,  Id::Latitude1,
                                            Id::Latitude2,  Id::VirtueValue, Id::Name,
                                            Id::Sex,        Id::Class,       Id::Weapon,
                                            Id::Armour,     Id::SpellList,   Id::ReagentList,
                                            Id::ArmourList, Id::WeaponList,  Id::Health,
                                            Id::RuneList,   Id::VirtueList,  PageControl::GoTo};
}
