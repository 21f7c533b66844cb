#pragma once

#include "pages/SavedGamePlaces.h"
#include "tests/support/FolderTree.h"

#include <QDateTime>

// A player's home as the finder meets it, built in a temporary folder: a GOG Ultima IV in
// Wine's prefix with cloud saves on, xu4's folder, and a plain DOSBox set-up of Ultima V.
struct FakeHome {
    FolderTree Files;
    QString Home = Files.Folder("home");
    QString GogGame = Files.Folder("home/.wine/drive_c/GOG Games/Ultima 4 - Quest of the Avatar");

    // A saved game of size bytes whose first character is called name, last written at the
    // given minute of a fixed day.
    QString SavedGame(const QString& relative, qsizetype size, const QByteArray& name, int minute,
                      qsizetype nameAt) const {
        QByteArray bytes(size, '\0');
        bytes.replace(nameAt, name.size(), name);
        const QString path = Files.Put(relative, bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(12, minute), Qt::UTC),
                                     QFileDevice::FileModificationTime));
        return path;
    }
    // Ultima IV's party file names its first member at 0x1C; Ultima V's saved game at 0x02.
    QString PartySav(const QString& relative, const QByteArray& name, int minute) const {
        return SavedGame(relative, 502, name, minute, 0x1C);
    }
    QString SavedGam(const QString& relative, const QByteArray& name, int minute) const {
        return SavedGame(relative, 4192, name, minute, 0x02);
    }

    void AddGogConfigs() const {
        Files.Folder("home/.wine/drive_c/GOG Games/Ultima 4 - Quest of the Avatar/DOSBOX");
        Files.Put("home/.wine/drive_c/GOG Games/Ultima 4 - Quest of the Avatar/dosboxULTIMA4.conf",
                  "[sdl]\r\nfullscreen=true\r\n[autoexec]\r\n");
        Files.Put("home/.wine/drive_c/GOG Games/Ultima 4 - Quest of the Avatar/"
                  "dosboxULTIMA4_single.conf",
                  "[autoexec]\r\n@echo off\r\nmount C \"..\"\r\nmount C \"..\\cloud_saves\" -t "
                  "overlay\r\n"
                  "c:\r\ncls\r\nultima.com\r\nexit\r\n");
    }
    // Plain DOSBox mounts ~/dos as C:, from the home folder it starts in.
    void AddDosBoxConfig() const {
        Files.Folder("home/dos");
        Files.Put("home/.dosbox/dosbox-0.74-3.conf",
                  "[cpu]\ncycles=auto\n[autoexec]\nmount c dos\nc:\n");
    }

    SearchRoots Roots() const {
        return {.Home = Home, .AppData = {}, .LocalAppData = {}, .Drives = {}};
    }
};
