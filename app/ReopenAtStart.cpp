#include "app/ReopenAtStart.h"

#include "app/AfterNestedLoops.h"
#include "formats/LockedFile.h"
#include "pages/CEditorPage.h"
#include "platform/PathProblem.h"
#include "platform/SettingsStore.h"

#include <memory>

namespace {

const char* const OnValue = "Reopen Saved Games at Start";

QString OpenAtEndValue(const CEditorPage* page) {
    return page->GetProfile().Title + QStringLiteral("/Saved Game Open at End");
}

} // namespace

ReopenAtStart::ReopenAtStart(QObject* parent) : QObject(parent) {}

bool ReopenAtStart::IsOn() {
    QString on;
    return !ReadSetting(OnValue, on) || on != QLatin1String("0");
}

void ReopenAtStart::TurnOn(bool on) {
    WriteSetting(OnValue, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void ReopenAtStart::Follow(CEditorPage* page) {
    ReadSetting(OpenAtEndValue(page), Remembered[page]);
    // Kept at each change rather than at the end, which a crash or a logout may skip.
    connect(page, &CEditorPage::FileChanged, this, [this, page] {
        const QString& path = page->GetSavedGamePath();
        if (path.isEmpty() || path == Remembered.value(page))
            return;
        Remembered[page] = path;
        WriteSetting(OpenAtEndValue(page), path);
    });
}

void ReopenAtStart::Reopen(CEditorPage* page) {
    const QString path = Remembered.value(page);
    if (!IsOn() || path.isEmpty() || Forgotten.contains(page) ||
        !page->GetSavedGamePath().isEmpty())
        return;
    const QString waiting = QStringLiteral("Reopening %1...").arg(path);
    page->ShowStatus(waiting);
    Waiting.insert(page, waiting);
    auto problem = std::make_shared<QString>();
    Disk.Run(
        [path, problem] {
            QString reason;
            if (LockedFile::Open(path, LockedFile::Links::Follow, LargestFileReplaced, reason))
                return;
            *problem = PathProblem(path);
            if (problem->isEmpty())
                *problem = QStringLiteral("%1 cannot be read (%2)").arg(path, reason);
        },
        [this, page = QPointer(page), path, problem] {
            RunAfterNestedLoops(this, [this, page, path, problem] {
                if (page)
                    Answered(page, path, *problem);
            });
        });
}

void ReopenAtStart::Forget(CEditorPage* page) {
    Forgotten.insert(page);
    Waiting.remove(page);
}

void ReopenAtStart::Answered(CEditorPage* page, const QString& path, const QString& problem) {
    const QString waiting = Waiting.take(page);
    if (waiting.isEmpty() || !page->GetSavedGamePath().isEmpty())
        return;
    if (!problem.isEmpty()) {
        page->ShowStatus(QStringLiteral("File not reopened: ") + problem);
        return;
    }
    // Typed into meanwhile: the player's new saved game is not replaced unasked.
    if (page->HasUnsavedChanges()) {
        if (page->GetStatusText() == waiting)
            page->ShowStatus(
                QStringLiteral("File not reopened: %1 (this tab holds changes not saved)")
                    .arg(path));
        return;
    }
    page->OpenPath(path);
}
