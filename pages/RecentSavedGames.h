#pragma once

#include <QString>
#include <QStringList>

// The last saved games a game's tab opened or saved, newest first, kept in the settings
// store under the game's section.
class RecentSavedGames {
public:
    static constexpr int Kept = 8;

    explicit RecentSavedGames(const QString& title);

    QStringList Paths() const;
    // Puts path first; an older mention of it goes, and the oldest beyond Kept.
    void Add(const QString& path) const;

private:
    QString Name(int position) const;

    QString Title;
};
