// The page's history of changes and what it holds unsaved: each change committed is a step that
// undo takes back; the changes not saved, and the values past the game's own limits, are told
// anew after each.
#include "pages/CEditorPage.h"

#include "formats/SavedGameFile.h"
#include "pages/CChangesDlg.h"
#include "pages/ChangeLines.h"
#include "pages/CharacterSelector.h"
#include "pages/ItemList.h"

#include <QSet>

namespace {

QString CountText(qsizetype count) {
    if (count == 0)
        return QStringLiteral("No changes to save");
    return count == 1 ? QStringLiteral("1 change not saved")
                      : QStringLiteral("%1 changes not saved").arg(count);
}

} // namespace

void CEditorPage::NoteChange(const QString& what) {
    if (!StepRecord)
        return; // still building
    const QByteArray now = Record().Bytes();
    if (now == History.Current())
        return;
    QString name = what;
    if (name.isEmpty() && StepRecord->ReadBytes(History.Current())) {
        const std::vector<ChangeLines::Line> lines =
            ChangeLines::Between(*StepRecord, Record(), PageWords());
        name = lines.empty() ? QString() : lines.front().Name();
    }
    History.Add(now, name, Selector ? Selector->Current : -1);
    ShowPending(true);
}

void CEditorPage::StartHistory() {
    History.Start(Record().Bytes());
    ShowPending(false);
}

void CEditorPage::ShowPending(bool withCount) {
    const QByteArray& file = Session.Path().isEmpty() ? FreshBytes : Session.FileBytes();
    const QByteArray now = Record().Bytes();
    Pending.clear();
    // The same bytes hold no change: after Open, Save or an undo to the file, no diff is needed.
    if (now != file && FileRecord->ReadBytes(file)) {
        for (const ChangeLines::Line& line :
             ChangeLines::Between(*FileRecord, Record(), PageWords()))
            Pending << line.Text();
    }
    const QStringList warnedBefore = Warnings;
    // The warnings are the bytes' own: a save, or a commit that changed nothing, keeps them.
    if (Profile.Limits && now != WarnedBytes) {
        const RecordFields fields = Record().Fields();
        Warnings = ChangeLines::Warnings(*Profile.Limits, LeavesOf(fields), PageWords());
        WarnedBytes = now;
    }
    // A file gone or changed on disk is said once: the count, also in the tab's mark, waits. A
    // value the game will not take is said as it is entered, in the count's place.
    if (withCount && !ProblemShown) {
        const auto added = std::find_if(Warnings.begin(), Warnings.end(), [&](const QString& line) {
            return !warnedBefore.contains(line);
        });
        ShowStatus(added != Warnings.end() ? *added : CountText(Pending.size()));
    }
    emit Edited();
}

std::function<QString(const FieldLeaf&)> CEditorPage::PageWords() const {
    return [this](const FieldLeaf& leaf) { return Rows->Words(leaf); };
}

void CEditorPage::NoteTypedValue() {
    if (Built && QuietlyCommittedBytes())
        NoteChange();
}

void CEditorPage::OnUndo() {
    EnsureBuilt();
    // What the controls hold is the latest change, taken back first.
    if (CommitControls() && History.CanUndo())
        ShowState(History.Undo());
}

void CEditorPage::OnRedo() {
    EnsureBuilt();
    if (CommitControls() && History.CanRedo())
        ShowState(History.Redo());
}

void CEditorPage::ShowState(const UndoHistory::State& state) {
    const QByteArray before = Record().Bytes();
    Record().ReadBytes(state.Bytes);
    if (Selector && state.Character >= 0)
        Selector->Pick(state.Character);
    RefreshControls();
    // After the refresh, which reads the lists' picks from their combos.
    if (ShowItemsChanged(before))
        Mapping.Refresh();
    // "Go to" names the place of the pick just made, which this state may not be.
    GoToText = NotSpecified;
    UpdateData(false);
    ShowPending(true);
    emit FileChanged();
}

bool CEditorPage::ShowItemsChanged(const QByteArray& before) {
    const QByteArray now = Record().Bytes();
    QSet<ItemList*> shown;
    // The listing as of the refresh just made, which the controls show.
    for (const RecordField& field : Rows->Listing()) {
        if (!field.DiffersBetween(before, now))
            continue;
        ItemList* list = Rows->ListShowing(field);
        if (!list || shown.contains(list))
            continue;
        // A count's name ends with its item's index, the list's own: "weaponCounts[3]".
        list->Index = field.Name.section('[', -1).chopped(1).toInt();
        list->Text = list->Names.value(list->Index);
        shown.insert(list);
    }
    return !shown.isEmpty();
}

void CEditorPage::OnChanges() {
    EnsureBuilt();
    // A value typed and not yet left is listed too; a refused one is said instead.
    if (!CommitControls())
        return;
    CChangesDlg changes(UnsavedName(), Pending, Warnings, this);
    changes.exec();
    window()->activateWindow();
}
