/*
 * Converts the map byte to its displayed name and back, and holds the fixed table of places the
 * party can be sent to. Both public lists are derived from that one table: GoToEntries takes the
 * name of every row, Destinations only the rows that have a place. Their positions therefore
 * differ: "Britain" is entry 5 but destination 2, counting from 0. MapName and MapCode do not use
 * the table; they rely on the Maps list.
 */
#include "games/u5/UltimaVTravel.h"

#include "formats/CodeList.h"

#include <QRegularExpression>

#include <array>

namespace UltimaVTravel {

namespace {

// Entries without a destination keep their place in the list.
struct Entry {
    const char* Name;
    bool HasDestination;
    // Meaningful only where HasDestination is true; in a heading it is all zeros with a null Name,
    // and its coordinates would read as a real spot at 0, 0 in Britannia.
    Destination Place;
};

constexpr Entry Heading(const char* name) {
    return {name, false, {}};
}
constexpr Entry Place(const char* name, quint8 latitude, quint8 longitude,
                      bool underworld = false) {
    // The name goes into the row and into its Destination as the same pointer, with no copy, so it
    // has to be a string literal or something else that lasts as long as the table.
    return {name, true, {name, latitude, longitude, underworld}};
}

constexpr bool Under = true;

// The size must match the number of rows. Too small a number does not compile, but too large a one
// does, and leaves trailing rows whose Name is null. Coordinates are given latitude first, then
// longitude.
const std::array<Entry, 69> Table{{
    Heading("Not Specified"),
    Heading(""),
    Heading("---- TOWNES,.. ----"),
    Place("Ararat", 0x3A, 0x31, Under),
    Place("Blackthorn's Cast", 0xF5, 0xC4),
    Place("Britain", 0x6A, 0x51),
    Place("Bordermarch", 0xA0, 0x0F),
    Place("Buccaneers Den", 0x9E, 0x88),
    Place("Cove", 0x5A, 0x88),
    Place("East Britanny", 0x6A, 0x58),
    Place("Empath Abbey", 0x32, 0x1C),
    Place("Farthing", 0xF0, 0x40),
    Place("Fogsbane Lighth.", 0x78, 0x58),
    Place("Grey Haven Light.", 0xD8, 0x68),
    Place("Jhelom", 0xDE, 0x24),
    Place("LB's Castle", 0x6B, 0x56),
    Place("Magincia", 0xA9, 0xBB),
    Place("Minoc", 0x14, 0x9F),
    Place("Moonglow", 0x87, 0xE8),
    Place("North Britanny", 0x69, 0x56),
    Place("Paws", 0xA1, 0x62),
    Place("Serpent's Hold", 0xF1, 0x92),
    Place("Skara Brae", 0x80, 0x16),
    Place("Stonegate", 0x4A, 0x94),
    Place("Stormcrow Lighth.", 0x18, 0x98),
    Place("The Lycaeum", 0x6B, 0xDA),
    Place("Trinsic", 0xB8, 0x6A),
    Place("Waveguide Lighth.", 0x78, 0xD8),
    Place("West Britanny", 0x6A, 0x54),
    Place("Windemere", 0x08, 0xF8),
    Place("Yew", 0x2B, 0x3A),
    Heading(""),
    Place("Iolo's Hut", 0x3E, 0x2D),
    Place("Sutek's Hut", 0xD0, 0xB0),
    Place("Demon's Hut", 0x3B, 0xC9),
    Place("Grendel's Hut", 0x5B, 0x99),
    Heading(""),
    Heading(""),
    Heading("---- DUNGEONS ----"),
    Place("Deceit", 0x49, 0xF0),
    Place("Despise", 0x43, 0x5B),
    Place("Destard", 0xA8, 0x48),
    Place("Wrong", 0x14, 0x7E),
    Place("Covetous", 0x1B, 0x9C),
    Place("Shame", 0x66, 0x3A),
    Place("Hythloth", 0xF0, 0xEF),
    Place("Doom", 0x70, 0x70, Under),
    Heading(""),
    Heading("---- SHRINES ----"),
    Place("Compassion", 0x5C, 0x80),
    Place("Honesty", 0x42, 0xE9),
    Place("Honor", 0xCF, 0x51),
    Place("Humility", 0xD8, 0xE7),
    Place("Justice", 0x0B, 0x49),
    Place("Sacrifice", 0x2D, 0xCD),
    Place("Spirituality", 0x13, 0xA6),
    Place("Valor", 0xE5, 0x24),
    Place("Codex", 0xE9, 0xE9),
    Heading(""),
    Heading("---- SPOILERS----"),
    Place("Sh. Falsehood", 0x50, 0xC0, Under),
    Place("Sh. Cowardice", 0xB8, 0xB0, Under),
    Place("Sh. Hatred", 0x41, 0x82, Under),
    Heading(""),
    Place("Nightshade", 0x95, 0x2E),
    Place("Mandrake Root", 0x36, 0xB6),
    Place("Glass Sword", 0x50, 0x40),
    Place("Amulet", 0xE4, 0x63, Under),
    Place("Mystic Arms", 0xEB, 0xD5, Under),
}};

} // namespace

QString MapName(quint8 map) {
    return UltimaVNames::Maps().TextFor(map);
}

bool MapCode(const QString& name, quint8& map) {
    int code = 0;
    // Known names are tried first, so "Underworld" gives 0xFF without reaching the pattern below.
    // When the function returns false, map keeps the value it had.
    if (UltimaVNames::Maps().CodeFor(name, code)) {
        map = quint8(code);
        return true;
    }
    // A floor number shown as its code comes back as that code.
    static const QRegularExpression unknown(QStringLiteral("^Unknown \\(0x([0-9A-F]{2})\\)$"));
    // The pattern takes exactly two hexadecimal digits, in capitals: "Unknown (0x1F)" matches,
    // "Unknown (0x1f)" does not.
    const QRegularExpressionMatch match = unknown.match(name);
    if (!match.hasMatch())
        return false;
    // The pattern has already vouched for the digits, so the conversion cannot fail, and two of
    // them give at most 0xFF, which fits the byte: "1F" becomes 31.
    map = quint8(match.captured(1).toUInt(nullptr, 16));
    return true;
}

const QStringList& GoToEntries() {
    static const QStringList entries = [] {
        QStringList list;
        // Headings and empty names are added too, so that a position in this list is also the
        // row's position in Table.
        for (const Entry& entry : Table)
            list << entry.Name;
        return list;
    }();
    return entries;
}

const std::vector<Destination>& Destinations() {
    // The lambda runs once, on the first call, which lets the finished list be const.
    static const std::vector<Destination> places = [] {
        std::vector<Destination> list;
        // Skipped rows leave no gap: "Ararat", row 3 of Table, becomes destination 0. To get from
        // an entry to its destination, count the places before it instead of reusing its index.
        for (const Entry& entry : Table)
            if (entry.HasDestination)
                list.push_back(entry.Place);
        return list;
    }();
    return places;
}

} // namespace UltimaVTravel
