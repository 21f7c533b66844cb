/*
 * Builds the page that edits an Ultima III party or roster, and places boats and horses in the
 * world map. The rows are declared as data, each naming the record field it shows by a path; the
 * selector's current index completes the paths of character fields, so one set of controls serves
 * whichever character is shown. FitToRecord turns controls on or off to suit a party, a roster or
 * an empty slot. New boats and horses take a route of their own: the map beside the game's
 * executable is read, one tile is changed and the file is written back at once, apart from the
 * saved game's record.
 */
#include "games/u3/CUltimaIII.h"

#include "formats/BackedUpSave.h"
#include "formats/EntryNoCase.h"
#include "games/u3/CFile_WorldMap_U3.h"
#include "games/u3/UltimaIIILimits.h"
#include "pages/SavedGameSession.h"
#include "platform/TemplateBuilders.h"

#include <QDir>
#include <QFileInfo>

namespace {

namespace Id = UltimaIIIControl;
namespace Names = UltimaIIINames;
using namespace TemplateBuilders;

// Built once, on the first call, and kept until the program ends, so the reference stays good for
// every caller. It has to be a free function, because the constructor needs the profile for its
// base class before any member of the page exists.
const GameProfile& PageProfile() {
    static const GameProfile profile = [] {
        GameProfile profile = MakeGameProfile("Ultima III", ":/res/ultima3.png");
        profile.OpenFilter = "Ultima III Saved Game | party*.*;roster*.*||";
        profile.SaveAsFilter = "Ultima III Saved Game | party*.*||";
        profile.SaveAsExtension = "ult";
        profile.FileDescription = "an Ultima III party or roster file";
        profile.PictureId = 1099;
        // Only a pointer is stored; it stays valid because UltimaIIILimits returns a static
        // object.
        profile.Limits = &UltimaIIILimits();
        return profile;
    }();
    return profile;
}

const char* const CardTip = "Card to be used to vanquish Exodus.";
const char* const PartyFile = "PARTY.ULT";
// The reason passed along with the party-only controls that FitToRecord disables for a roster.
const char* const NotInRoster = "The roster keeps no party: moves, position, boats and horses are "
                                "the party's, edited with PARTY.ULT.";
const char* const EmptySlot = "This slot of the roster is empty: name it first with Edit, Rename "
                              "Character (F2).";

// The two buttons differ only in id, caption and x. Their y of 244 is also that of the place lists
// beside them, so each button and its list share one line.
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

// The lambdas set up here capture the page and look at the record when they are called, not now.
// They therefore follow whatever record SavedGame holds later, and must not outlive the page.
CUltimaIII::CUltimaIII(QWidget* parent) : CEditorPage(PageProfile(), parent) {
    // A party saved before any Open gives every character codes the lists know.
    SavedGame.Clear();
    // The count starts at the array's full 20; FitToRecord brings it down to 4 for a party. Each
    // span covers the 14 name bytes inside the record itself, so writing through it changes the
    // record, and a full-length name has no zero after it.
    Selector = {Id::Name, int(SavedGame.Characters.size()),
                [this](int k) { return std::span<char>(SavedGame.Characters[size_t(k)].Name); }};
    // Only a roster can gain a character. The whole slot is replaced, not just its name, so this
    // must be used on an empty slot: anything a used one held would be lost.
    Selector.Create = [this](int k, const QString& name) {
        if (!SavedGame.IsRoster())
            return false;
        SavedGame.Characters[size_t(k)] = CFile_Data_U3::NewCharacter(name);
        return true;
    };
    UseCharacterSelector(Selector);

    // Each ties the list that picks an item to the box for its count. Cloth and Dagger are code 1
    // of their tables; code 0, Skin or Hands, has a count that exists in memory only.
    Armour = {Id::ArmourList, Id::ArmourQuantity, Names::ArmourStores(), 0, "Cloth"};
    Weapons = {Id::WeaponList, Id::WeaponQuantity, Names::WeaponStores(), 0, "Dagger"};

    // Both functions work on the values held by the Longitude and Latitude rows rather than on
    // SavedGame, with longitude as X and latitude as Y.
    Places = {Names::GoToPlaces(),
              [this] {
                  return Names::Tile{Row(Id::Longitude).Unsigned, Row(Id::Latitude).Unsigned};
              },
              [this](const Names::Tile& tile) {
                  Row(Id::Longitude).Unsigned = tile.X;
                  Row(Id::Latitude).Unsigned = tile.Y;
              }};
    UseGoToPlaces(Places);

    OnPicked(Id::WeaponHeld, [this] { OnCodeSelChange(); });
    OnPicked(Id::ArmourWorn, [this] { OnCodeSelChange(); });
    // The word is used in the status line, as in "boat created!", and the tile is the byte written
    // into the map.
    OnClicked(Id::NewBoat, [this] {
        OnNewObject(Id::BoatPlace, Names::BoatPlaces(), "boat", CFile_WorldMap_U3::BoatTile);
    });
    OnClicked(Id::NewHorse, [this] {
        OnNewObject(Id::HorsePlace, Names::HorsePlaces(), "horse", CFile_WorldMap_U3::HorseTile);
    });
}

// The index is given as a function because the rows are declared once while the selection keeps
// changing. With Selector.Current at 2, Shown("gold") leads to the gold of the third character.
// The name "characters" also matters to FitToRecord, which recognises these fields by the start of
// their pattern.
FieldPath CUltimaIII::Shown(const QString& name) const {
    return Party(name).Within("characters", [this] { return Selector.Current; });
}

// Two choices settle this path: the item picked in the list and the character shown. With Plate
// picked, armour code 4, and Selector.Current at 1, "armourCounts" leads to the second character's
// count number 4.
FieldPath CUltimaIII::Shown(const QString& store, const ItemList& list) const {
    return Picked(store, list).Within("characters", [this] { return Selector.Current; });
}

// Bound ties a control to a record field, Picker to the item list that decides which count is
// shown beside it, and PageOwn marks a list with no record field behind it. FitToRecord reads
// these roles and paths, but only for the ids in ExchangeOrder and the marks and cards it adds. A
// new character field has to be in one of those to be disabled for an empty slot.
std::vector<PageRow> CUltimaIII::DeclareRows() {
    // Player's statistics: labels at x 16, controls at x 58, one row every 13 units.
    const auto row = [](int i) { return 30 + 13 * i; };
    // Captions sit 2 units below the top of their control: row 5 puts its boxes at y 95 and its
    // caption at 97.
    const auto label = [&row](const QString& text, int i) {
        return Text(text, 16, row(i) + 2, 40);
    };
    // The limit on names is the size of the record's own array, 14, so the two stay in step. The
    // eight boxes for marks and cards share one byte and differ only in their bit, which must
    // match the record's layout: Force and Love alone give 0x11.
    return {
        Group("Players Stats", 7, 9, 335, 222),
        CharacterList(NamesUpTo(DropList(Id::Name, 58, row(0), 48, {""},
                                         "The names of your characters.\r\nChoose the character "
                                         "to edit."),
                                int(sizeof(CFile_Data_U3::Character::Name))))
            .Labelled(label("Name", 0))
            .FileNotCheckedOnEnter(),
        Bound(DropList(Id::Sex, 58, row(1), 48, Names::Sexes().Texts(),
                       "The sex of the selected character."),
              Shown("sex"))
            .Labelled(label("Sex", 1)),
        Bound(DropList(Id::Class, 58, row(2), 48, Names::Classes().Texts(),
                       "The class of the selected character.\r\nEach has its advantages."),
              Shown("class"))
            .Labelled(label("Class", 2)),
        Bound(DropList(Id::Race, 58, row(3), 48, Names::Races().Texts(),
                       "The race of the selected character.\r\nEach has its advantages."),
              Shown("race"))
            .Labelled(label("Race", 3)),
        Bound(DropList(Id::Health, 58, row(4), 48, Names::Healths().Texts(),
                       "Your health condition."),
              Shown("health"))
            .Labelled(label("Health", 4)),
        Bound(Edit(Id::HitPoints, 58, row(5), 22,
                   "The amount of damage the selected\r\ncharacter can absorb before death."),
              Shown("hitPoints"))
            .Labelled(label("Hit/Max Hit", 5))
            .Named("Hit points"),
        Bound(Edit(Id::MaxHitPoints, 85, row(5), 22), Shown("maxHitPoints"))
            .Named("Maximum hit points"),
        Bound(Edit(Id::Experience, 58, row(6), 22,
                   "Experience determines the level\r\nof the selected character."),
              Shown("experience"))
            .Labelled(label("Experience", 6)),
        Bound(Edit(Id::Strength, 58, row(7), 22,
                   "Determines the damage you inflict against monsters."),
              Shown("strength"))
            .Labelled(label("Strength", 7)),
        Bound(Edit(Id::Dexterity, 58, row(8), 22,
                   "Determines the probability of successful attack, as well as the probability "
                   "of avoiding attacks."),
              Shown("dexterity"))
            .Labelled(label("Dexterity", 8)),
        Bound(Edit(Id::Intelligence, 58, row(9), 22,
                   "Affects the potency of offensive spells and the purchase price of goods in "
                   "shops."),
              Shown("intelligence"))
            .Labelled(label("Intelligence", 9)),
        Bound(Edit(Id::Wisdom, 58, row(10), 22,
                   "Determines the reliability of spell casting and the purchase price of the "
                   "spells."),
              Shown("wisdom"))
            .Labelled(label("Wisdom", 10)),
        Bound(Edit(Id::Magic, 58, row(11), 22, "Determines the amount of mana your character has."),
              Shown("magicPoints"))
            .Labelled(label("Magic", 11)),
        Bound(DropList(Id::WeaponHeld, 56, 191, 60, Names::Weapons(),
                       "The weapon the selected character is holding."),
              Shown("weapon"))
            .Labelled(Text("Weapon", 16, 193, 38)),
        Bound(DropList(Id::ArmourWorn, 56, 205, 60, Names::Armours(),
                       "The armour the selected character is wearing."),
              Shown("armour"))
            .Labelled(Text("Armour", 16, 207, 38))
            .Named("Armour worn"),

        // What the character owns: one item at a time, its count beside it.
        Group("Equipment", 146, 18, 189, 44),
        Picker(DropList(Id::ArmourList, 188, 29, 60, Names::ArmourStores(),
                        "The armour the selected character owns."),
               Armour)
            .Labelled(Text("Armour", 154, 31, 32))
            .Named("Armour owned"),
        Bound(Edit(Id::ArmourQuantity, 305, 29, 22), Shown("armourCounts", Armour))
            .Labelled(Text("Quantity", 268, 31, 34))
            .Named("Armour quantity"),
        Picker(DropList(Id::WeaponList, 188, 45, 60, Names::WeaponStores(),
                        "The weapons the selected character owns"),
               Weapons)
            .Labelled(Text("Weapons", 154, 47, 32)),
        Bound(Edit(Id::WeaponQuantity, 305, 45, 22), Shown("weaponCounts", Weapons))
            .Labelled(Text("Quantity", 268, 47, 34))
            .Named("Weapon quantity"),

        // Marks and cards: one bit each of the character's byte, cards in the low four.
        Group("Marks", 146, 65, 189, 44),
        Bound(CheckBox(Id::Force, "Force", 160, 78, 60,
                       "Walk through a force-field w/o taking any damage."),
              Shown("marksAndCards"))
            .Bit(4),
        Bound(
            CheckBox(Id::Fire, "Fire", 250, 78, 60, "Walk through lava without taking any damage."),
            Shown("marksAndCards"))
            .Bit(5),
        Bound(CheckBox(Id::Snake, "Snake", 160, 93, 60, "Lets you pass by the earth serpent."),
              Shown("marksAndCards"))
            .Bit(6),
        Bound(CheckBox(Id::Kings, "Kings", 250, 93, 60, "Lets you gain more levels + h.p."),
              Shown("marksAndCards"))
            .Bit(7),

        Group("Cards", 146, 113, 189, 45),
        Bound(CheckBox(Id::Love, "Love", 160, 126, 60, CardTip), Shown("marksAndCards")).Bit(0),
        Bound(CheckBox(Id::Sol, "Sol", 250, 126, 60, CardTip), Shown("marksAndCards")).Bit(1),
        Bound(CheckBox(Id::Moon, "Moon", 160, 141, 60, CardTip), Shown("marksAndCards")).Bit(2),
        Bound(CheckBox(Id::Death, "Death", 250, 141, 60, CardTip), Shown("marksAndCards")).Bit(3),

        Group("Miscellanous", 145, 161, 190, 63),
        Bound(Edit(Id::Food, 186, 174, 28, "If food runs out your party will die."), Shown("food"))
            .Labelled(Text("Food", 152, 176, 32)),
        Bound(Edit(Id::Gold, 186, 190, 28, "Money"), Shown("gold"))
            .Labelled(Text("Gold", 152, 192, 32)),
        Bound(Edit(Id::Torches, 186, 206, 28, "A source of light when you're in dark areas."),
              Shown("torches"))
            .Labelled(Text("Torches", 152, 208, 32)),
        Bound(Edit(Id::MagicGems, 301, 174, 22, "Used to view the surrounding area."),
              Shown("magicGems"))
            .Labelled(Text("Magic Gems", 232, 176, 66)),
        Bound(Edit(Id::SkullKeys, 301, 190, 22, "Unlock doors"), Shown("skullKeys"))
            .Labelled(Text("Skull Keys", 232, 192, 66)),
        Bound(
            Edit(Id::TimeStopPowder, 301, 206, 22, "Stops the time for everyone else except you."),
            Shown("timeStopPowder"))
            .Labelled(Text("Time Stop Powder", 232, 208, 66)),

        // Objects written into the world map file, beside the place picked.
        Group("Objets Creation", 7, 234, 263, 29),
        ObjectButton(Id::NewBoat, "New Boat at", 14),
        PageOwn(DropList(Id::BoatPlace, 66, 244, 65, Names::BoatEntries(),
                         "Creates a new boat near the location you specify. Boats are the only "
                         "way to travel seas."))
            .Named("Place for a new boat"),
        ObjectButton(Id::NewHorse, "New Horse at", 142),
        PageOwn(DropList(Id::HorsePlace, 194, 244, 65, Names::HorseEntries(),
                         "Creates a new horse near the location you specify. Horses allow your "
                         "character to  move faster on land."))
            .Named("Place for a new horse"),

        Group("General", 369, 152, 106, 61),
        Bound(Edit(Id::Moves, 409, 164, 60, "The amount of moves your character has taken."),
              Party("moves"))
            .Labelled(Text("Moves", 375, 166, 32)),
        Bound(Edit(Id::Longitude, 409, 179, 20, "Longitude (0 to 64)"), Party("longitude"))
            .Labelled(Text("Location", 375, 181, 32))
            .Named("Longitude"),
        Bound(Edit(Id::Latitude, 449, 179, 20, "Latitude (0 to 64)"), Party("latitude"))
            .Named("Latitude"),
        GoToList(DropList(PageControl::GoTo, 398, 194, 72, Names::GoToEntries(),
                          "To go somewhere, your party must be outside (not in dungeon)"))
            .Labelled(Text("Go to", 375, 196, 22)),
    };
}

// Each item list stands directly before its quantity, whose path depends on the item picked. The
// eight marks and cards are not in this list, which is why FitToRecord adds them itself.
QList<int> CUltimaIII::ExchangeOrder() const {
    // The designed order: an exchange stops at, and reports, the first field refused.
    return {Id::ArmourWorn,
            Id::ArmourList,
            Id::ArmourQuantity,
            Id::Class,
            Id::Dexterity,
            Id::Food,
            Id::MagicGems,
            Id::Gold,
            Id::Health,
            Id::HitPoints,
            Id::Intelligence,
            Id::SkullKeys,
            PageControl::GoTo,
            Id::MaxHitPoints,
            Id::TimeStopPowder,
            Id::Race,
            Id::Sex,
            Id::Strength,
            Id::Torches,
            Id::WeaponList,
            Id::WeaponQuantity,
            Id::WeaponHeld,
            Id::Wisdom,
            Id::Experience,
            Id::Longitude,
            Id::Latitude,
            Id::Moves,
            PageControl::Status,
            Id::Magic,
            Id::BoatPlace,
            Id::HorsePlace};
}

// The selection is brought into range first, because the test for an empty slot and the paths of
// the character fields both use Selector.Current.
void CUltimaIII::FitToRecord() {
    Selector.Count = SavedGame.CharacterCount();
    // If a party follows a roster that showed index 12, the count drops to 4 and the selection
    // returns to 0; otherwise the page would go on showing a character that the party file does
    // not contain.
    if (Selector.Current >= Selector.Count)
        Selector.Current = 0;
    // Moves and position belong to the party's header, outside "characters[]", so the loop further
    // down leaves what is set for them here alone.
    for (int id :
         std::initializer_list<int>{Id::Moves, Id::Longitude, Id::Latitude, PageControl::GoTo,
                                    Id::NewBoat, Id::BoatPlace, Id::NewHorse, Id::HorsePlace})
        EnableControl(id, !SavedGame.IsRoster(), NotInRoster);
    // What an empty slot's controls took would be written for no one.
    const bool someone = !ShowsEmptySlot();
    // The exchange's controls, and the marks and cards the exchange leaves to their boxes.
    const QList<int> ids = ExchangeOrder() + QList<int>{Id::Force, Id::Fire, Id::Snake, Id::Kings,
                                                         Id::Love, Id::Sol, Id::Moon, Id::Death};
    for (int id : ids) {
        // The name list must stay usable on an empty slot, since it is the way to choose another
        // one.
        if (id == PageControl::Status || id == Id::Name)
            continue;
        const PageRow& row = Row(id);
        // The pattern has empty brackets whichever character is shown, so one prefix test covers
        // every slot. Item lists are tested by role because they choose among the character's
        // counts instead of showing a field.
        if (row.What == PageRow::Role::ItemPick || row.Field.Pattern.startsWith("characters[]"))
            EnableControl(id, someone, EmptySlot);
    }
}

// The first byte of the name alone decides, whatever the rest of the slot holds. A party never
// counts as showing an empty slot, even if a member has no name.
bool CUltimaIII::ShowsEmptySlot() const {
    return SavedGame.IsRoster() && SavedGame.Characters[size_t(Selector.Current)].Name[0] == 0;
}

// Looks in the folder of the open file, so C:\U3\ROSTER.ULT leads to a search in C:\U3. The path
// is turned to forward slashes for Qt and back to the platform's form for the caller; an empty
// result means no party file was found.
QString CUltimaIII::PartyFileBeside() const {
    const QString folder = QFileInfo(QDir::fromNativeSeparators(GetSavedGamePath())).path();
    const QString party = EntryNoCase(folder, PartyFile);
    return party.isEmpty() ? QString() : QDir::toNativeSeparators(party);
}

// The cases are tried in order: an empty roster slot, then the base page's answer when no file is
// open or the character is not in the party, and last a roster character whose record the party
// file holds. Slots are shown counted from 1, so index 4 reads as slot 5.
SavedGameSession::CopyWarning CUltimaIII::CopyWarning() const {
    // An empty slot says how it becomes a character: nothing else on the page would.
    if (!GetSavedGamePath().isEmpty() && ShowsEmptySlot())
        return {QStringLiteral("Slot %1 of the roster is empty: name it with Edit, Rename "
                               "Character (F2), and it becomes a new character.")
                    .arg(Selector.Current + 1)};
    if (GetSavedGamePath().isEmpty() || !SavedGame.InParty(Selector.Current))
        return CEditorPage::CopyWarning();
    const QString party = PartyFileBeside();
    const QString roster = QFileInfo(QDir::fromNativeSeparators(GetSavedGamePath())).fileName();
    // All three values go in with one call, so a character name that contains something like "%2"
    // is not itself taken for a placeholder.
    QString text = QStringLiteral("%1 is in the party: the game keeps this character in %2 and "
                                  "writes it over this copy in %3 at Disperse.")
                       .arg(Selector.CurrentName(), PartyFile, roster);
    if (party.isEmpty())
        text += QStringLiteral(" No %1 is beside %2.").arg(PartyFile, roster);
    // The path is empty when no party file was found, in which case the text has already said so.
    return {text, party, QStringLiteral("Open %1").arg(PartyFile)};
}

// For a roster, follows one character across two files: its slot number is noted, the party file
// is opened, and the member who came from that slot is selected.
void CUltimaIII::OpenTheCopyTheGameReads() {
    if (!SavedGame.IsRoster()) {
        CEditorPage::OpenTheCopyTheGameReads();
        return;
    }
    // The party's header counts the roster's slots from 1.
    const int slot = Selector.Current + 1;
    // The slot had to be worked out before this call, which can replace the record and move the
    // selection.
    CEditorPage::OpenTheCopyTheGameReads();
    // Still a roster means that no party was opened, so the selection is left as it is.
    if (SavedGame.IsRoster())
        return;
    // With index 6 shown, the slot is 7; a header holding 3, 7, 1, 2 matches at k = 1, and the
    // second member is shown. If nothing matches, the selection stays where opening the file left
    // it.
    for (int k = 0; k < CFile_Data_U3::PartyCount; ++k)
        if (SavedGame.RosterSlots[size_t(k)] == slot) {
            OnCharacterSelChange(k);
            return;
        }
}

// The session's file bytes serve as the state to compare with, so the note concerns party members
// in a roster whose records differ from them.
QString CUltimaIII::SaveNote() const {
    return SavedGame.WriteNote(GetSession().FileBytes());
}

// Serves both the held weapon and the worn armour. The controls are refreshed only after a
// successful commit; otherwise the record's values would replace an entry the user still has to
// correct.
void CUltimaIII::OnCodeSelChange() {
    // The commit stores the code of the entry picked, with the edits shown so far.
    if (CommitControls())
        RefreshControls();
}

// Finds the position for the place picked in the given list, has the object put there, and shows
// the outcome.
void CUltimaIII::OnNewObject(int listId, const UltimaIIINames::PlaceTable& places,
                             const QString& kind, quint8 tile) {
    // Brings the picked place into its row. If any field is refused, the map is not touched.
    if (!UpdateData(true))
        return;
    const QString text = Row(listId).Text;
    // The text shown is the key into the table. The search stops at the first match, so one click
    // places at most one object, and a text that names no place leaves the map alone.
    for (const auto& [name, position] : places) {
        if (name == text) {
            PlaceMapObject(position.X, position.Y, kind, tile);
            break;
        }
    }
    // Runs whether or not a place matched, so that a message left in StatusText reaches the page.
    UpdateData(false);
}

// Each step that can fail leaves its own message in StatusText and returns; the caller then shows
// it.
void CUltimaIII::PlaceMapObject(quint32 x, quint32 y, const QString& kind, quint8 tile) {
    // Nothing is changed, and the program carries on, unless the whole map was written.
    const QString exePath = GetExePath();
    // The executable is needed only for its folder, where the map is looked for.
    if (exePath.isEmpty()) {
        StatusText = "No Ultima III executable set: use Set Exe first";
        return;
    }
    // The path carries the file's name as it is spelled on disk, so the save goes to that same
    // file even where case matters, instead of making a second one.
    const QString path = CFile_WorldMap_U3::FindBeside(exePath);
    if (path.isEmpty()) {
        StatusText = QStringLiteral("%1 not found beside %2")
                         .arg(CFile_WorldMap_U3::FileName,
                              QFileInfo(QDir::fromNativeSeparators(exePath)).fileName());
        return;
    }
    // The map is read afresh for each object and dropped afterwards. Objects placed earlier and
    // changes made by the game are therefore kept, and a tile whose save failed does not linger in
    // memory to be written next time.
    CFile_WorldMap_U3 map;
    if (!map.Read(path)) {
        StatusText = SavedGameSession::ReadProblemText(path, map.LastProblem(), "the world map");
        return;
    }
    // The object takes the place of whatever tile was there. Both coordinates must be from 0 to
    // 63, since they are turned directly into an index: x 10 and y 2 give 2 * 64 + 10 = 138.
    map.Tile(int(x), int(y)) = tile;
    // Placing an object is a save like any other: the map as it was is kept first.
    if (const auto failure = SaveWithBackup(GetProfile().Title, map, path)) {
        // SaveWithBackup returns a value only on failure, so an empty result is what leads to the
        // success message below.
        StatusText = QStringLiteral("%1 cannot be written (%2)")
                         .arg(QFileInfo(path).fileName(), failure->Reason);
        return;
    }
    StatusText = kind + " created!";
}
