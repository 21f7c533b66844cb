#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The "Go to" list's place table. A place puts its position into the page's members; an
// entry without a place ("Not Specified", an empty entry, a "---- heading ----") puts back
// the position the page showed right after the last Open, so a player can undo a trip.
//
// Position is whatever the page shows a position as: two numbers, four letters, letters and
// a map name. The page framework does the rest (CEditorPage::UseGoToPlaces). Usage, in a
// page's constructor:
//     Places = {{{"Dawn", {37, 53}}, ...}, [this] { return Position{X, Y}; },
//               [this](const Position& p) { X = p.X; Y = p.Y; }};
//     UseGoToPlaces(Places);
template <class Position> class GoToPlaces {
public:
    using Place = std::pair<QString, Position>;

    GoToPlaces() = default;
    GoToPlaces(std::vector<Place> places, std::function<Position()> shown,
               std::function<void(const Position&)> show, Position opening = {})
        : Places(std::move(places)), Shown(std::move(shown)), ShowPosition(std::move(show)),
          Opening(std::move(opening)) {}

    // After Open's refresh: the position now shown is the one entries without a place restore.
    void RememberOpening() { Opening = Shown(); }

    // Shows the first place whose name equals text exactly, or the opening position.
    // Returns whether text named a place.
    bool GoTo(const QString& text) const {
        for (const auto& [name, position] : Places) {
            if (name == text) {
                ShowPosition(position);
                return true;
            }
        }
        ShowPosition(Opening);
        return false;
    }

    const Position& OpeningPosition() const { return Opening; }

private:
    std::vector<Place> Places;
    std::function<Position()> Shown;
    std::function<void(const Position&)> ShowPosition;
    Position Opening{};
};
