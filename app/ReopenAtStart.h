#pragma once

#include "platform/DiskWork.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class CEditorPage;

// Each tab's saved game, open again after the program ended: a tab's file is remembered
// whenever it opens or saves another, and at the next start read afresh, its disk asked off the
// window's thread, so a disk that does not answer never holds the start up. The player may
// turn it off.
class ReopenAtStart final : public QObject {
    Q_OBJECT

public:
    explicit ReopenAtStart(QObject* parent = nullptr);

    // The player's choice, kept in the settings; on until turned off.
    static bool IsOn();
    static void TurnOn(bool on);

    // Remembers the page's file from now on.
    void Follow(CEditorPage* page);
    // Opens in the page the file it had open when the program last ended, once its disk
    // answered, unless another file came for the page first or the page holds changes by then.
    void Reopen(CEditorPage* page);
    // Another file came for the page: it keeps that one.
    void Forget(CEditorPage* page);

private:
    void Answered(CEditorPage* page, const QString& path, const QString& problem);

    DiskWork Disk;
    QHash<CEditorPage*, QString> Remembered;
    QHash<CEditorPage*, QString> Waiting; // what each page says while its disk is asked
    QSet<CEditorPage*> Forgotten;
};
