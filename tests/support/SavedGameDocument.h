#pragma once

#include <QByteArray>

// A JSON document of Tarnwick's for an Ultima IV saved game, around the fields given as text.
inline QByteArray UltimaIVDocument(const QByteArray& fields) {
    return R"({"format": "tarnwick-saved-game", "formatVersion": 2, "game": "Ultima IV",
            "fields": )" +
           fields + "}";
}
