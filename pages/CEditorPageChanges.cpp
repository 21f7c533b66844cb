// The page's history of changes and what it holds unsaved: each change committed is a step that
// undo takes back; the changes not saved, and the values past the game's own limits, are told
// anew after each. Lines of the changes can be taken back to the file's values.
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

QString ChangesText(qsizetype count) {
    return count == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(count);
}

// The leaf's bytes of from put into to; of a byte of bits only the leaf's own bit, as its
// other bits may be changes of their own.
void CopyLeaf(const FieldLeaf& leaf, const QByteArray& from, QByteArray& to) {
    const RecordField& field = *leaf.Field;
    if (leaf.Bit < 0) {
        to.replace(field.Offset, field.Size, from.sliced(field.Offset, field.Size));
        return;
    }
    // Bits count from the low bit of the value as stored, least significant byte first.
    const qsizetype at = field.Offset + leaf.Bit / 8;
    const char mask = char(1 << (leaf.Bit % 8));
    to[at] = char((to[at] & ~mask) | (from[at] & mask));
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
    PendingPaths.clear();
    // The same bytes hold no change: after Open, Save or an undo to the file, no diff is needed.
    if (now != file && FileRecord->ReadBytes(file)) {
        for (const ChangeLines::Line& line :
             ChangeLines::Between(*FileRecord, Record(), PageWords())) {
            Pending << line.Text();
            PendingPaths.push_back(line.Paths);
        }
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
    connect(&changes, &CChangesDlg::RevertRequested, this, &CEditorPage::RevertChanges);
    // A revert, or the file read again meanwhile, shows in the lists at once.
    connect(this, &CEditorPage::Edited, &changes,
            [this, &changes] { changes.ShowLines(Pending, Warnings); });
    changes.exec();
    window()->activateWindow();
}

void CEditorPage::RevertChanges(const QStringList& lines) {
    const QByteArray& file = Session.Path().isEmpty() ? FreshBytes : Session.FileBytes();
    QByteArray bytes = Record().Bytes();
    // Lines no longer among the changes (the file was read again meanwhile) are left.
    QSet<QString> paths;
    qsizetype count = 0;
    for (qsizetype i = 0; i < Pending.size(); ++i) {
        if (!lines.contains(Pending[i]))
            continue;
        ++count;
        for (const QString& path : PendingPaths[size_t(i)])
            paths.insert(path);
    }
    if (count == 0 || file.size() != bytes.size() || !FileRecord->ReadBytes(file))
        return;
    // A leaf goes back where the file holds it at the same place.
    QHash<QString, FieldLeaf> inFile;
    const RecordFields fileFields = FileRecord->Fields();
    for (const FieldLeaf& leaf : LeavesOf(fileFields))
        inFile.insert(leaf.Path, leaf);
    const RecordFields fields = Record().Fields();
    for (const FieldLeaf& leaf : LeavesOf(fields)) {
        const FieldLeaf was = inFile.value(leaf.Path);
        if (paths.contains(leaf.Path) && was.Field && was.Field->Offset == leaf.Field->Offset &&
            was.Field->Size == leaf.Field->Size)
            CopyLeaf(leaf, file, bytes);
    }
    const QString what = ChangesText(count);
    // The file's values beside the player's may make a file the game's record refuses.
    if (!Record().ReadBytes(bytes)) {
        ShowStatus(QStringLiteral("%1 not reverted (%2)").arg(what, Record().LastProblem().Detail));
        return;
    }
    NoteChange(QStringLiteral("Revert of %1").arg(what));
    RefreshControls();
    emit FileChanged();
    ShowStatus(QStringLiteral("%1 reverted. %2").arg(what, CountText(Pending.size())));
}
