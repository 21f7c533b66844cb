#pragma once

#include "formats/SavedGameFile.h"
#include "pages/FieldMapping.h"
#include "pages/FlagBox.h"
#include "pages/GameProfile.h"
#include "pages/PageRows.h"
#include "pages/SavedGameSession.h"
#include "pages/UndoHistory.h"
#include "platform/DataExchange.h"
#include "platform/DialogTemplate.h"
#include "platform/DiskWork.h"
#include "platform/StepInput.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
struct BackupVersion;
struct CharacterSelector;
struct ItemList;
template <class Position> class GoToPlaces;

// Common control ids of every page.
namespace PageControl {
inline constexpr int Open = 3;
inline constexpr int Save = 1;
inline constexpr int Reload = 1061;
inline constexpr int Exit = 2;
inline constexpr int Launch = 1060;
inline constexpr int SetExe = 1062;
inline constexpr int Status = 1047;
inline constexpr int GoTo = 1059;
} // namespace PageControl

// One tab of the main sheet: edits one saved-game file of one game. A game page
// supplies its record, its controls, its exchange list and its field mapping;
// everything the pages share lives here.
class CEditorPage : public QWidget {
    Q_OBJECT

public:
    explicit CEditorPage(const GameProfile& profile, QWidget* parent = nullptr);

    QString Title() const { return Profile.Title; }
    const GameProfile& GetProfile() const { return Profile; }
    const QString& GetSavedGamePath() const { return Session.Path(); }
    const QString& GetExePath() const { return ExePath; }
    const QString& GetStatusText() const { return StatusText; }
    bool IsLoaded() const { return Loaded; }
    QWidget* Control(int id) const { return Controls.value(id); }

    // Builds the controls now; normally done when the tab is first shown.
    void EnsureBuilt();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    void OnOpen();
    void OnSave();
    void OnReload();
    void OnExit();
    void OnSetExe();
    void OnLaunch();
    // The page's record as JSON, and JSON read into the page: shown, and written by Save.
    void OnExportJson();
    void OnImportJson();
    // A new name for the character shown, on pages that show one at a time.
    void OnRenameCharacter();
    bool CanRenameCharacter() const { return Selector != nullptr; }

    // Takes back, or makes again, one change as the player made it; a change of another
    // character shows that character again.
    void OnUndo();
    void OnRedo();
    bool CanUndo() const { return History.CanUndo(); }
    bool CanRedo() const { return History.CanRedo(); }
    // The change undo or redo would take back or make again: "Strength of Iolo".
    QString UndoName() const { return History.UndoName(); }
    QString RedoName() const { return History.RedoName(); }
    // Every field that differs from the file as opened or last saved, in the game's terms, as
    // of the last change committed: "Iolo: Strength 15 → 50".
    const QStringList& PendingChanges() const { return Pending; }
    // The values the game itself will refuse, cap or show wrongly: "Ultima V will refuse to
    // transfer this party: Iolo's Strength 99 is above 70". Never a reason to refuse a save.
    const QStringList& LimitWarnings() const { return Warnings; }
    // A value typed and not yet left becomes a step, without a word where it is refused, so the
    // menus name what Undo takes back.
    void NoteTypedValue();
    // Lists the changes and the warnings in a dialog.
    void OnChanges();
    // Each statistic of the character shown, or each count of the stores, raised in one step to
    // the page's maximum, or to the game's own limit where that is lower.
    void OnMaxCharacter();
    void OnFillStores();

    // The page's own Save; false when nothing was written (a refused value, no file chosen).
    bool Save();
    // Whether the page differs from its file as opened or last saved (with no file, from the
    // page as it started): a value typed and not yet committed counts, a refused one too.
    bool HasUnsavedChanges();
    // How a question names the page's file: "PARTY.SAV (Ultima IV)".
    QString UnsavedName() const;
    // What Exit does; by default it ends the program at once.
    void SetExitRequest(std::function<void()> request) { ExitRequest = std::move(request); }
    // Where a file of another game's size opens instead: the title of the tab that takes a
    // size (empty where none does), and the opening there.
    struct OtherTabs {
        std::function<QString(qint64 size)> TitleFor;
        std::function<void(const QString& path)> Open;
    };
    void SetOtherTabs(OtherTabs tabs) { ElsewhereTabs = std::move(tabs); }
    // Set while the open file, or the part of it shown, is not the copy its game reads.
    virtual SavedGameSession::CopyWarning CopyWarning() const { return Session.Warning(); }
    // Opens the copy the warning names; a page may also show there what it showed here.
    virtual void OpenTheCopyTheGameReads() { OpenPath(CopyWarning().PathTheGameReads); }

    // Open with the file already chosen (command line, drop): all of Open but the dialog.
    void OpenPath(const QString& path);
    // Puts a kept copy back over target through Save, backing target up first, and shows it.
    void RestoreVersion(const QString& target, const BackupVersion& version);
    QList<qint64> FileSizes();
    void ShowStatus(const QString& text);
    // Whether a look at the disk for an outside change is still on its way back.
    bool IsCheckingDisk() const { return Probing; }

signals:
    // A file was opened, saved or read again, or another character shown: what the sheet shows
    // of it may have changed.
    void FileChanged();
    // A change was committed, undone or made again: what can be undone, and the changes not
    // saved, may differ.
    void Edited();

protected:
    virtual SavedGameFile& Record() = 0;
    // A record of the page's game, apart from the page's: what the changes are told against.
    virtual std::unique_ptr<SavedGameFile> NewRecord() const = 0;
    // Reads and writes the page's files; every file of the game is written through it.
    const SavedGameSession& GetSession() const { return Session; }
    // The page's rows, in template order (pages/PageRow.h); called once, when the page is
    // built. The picture, the common buttons and the status line are added here.
    virtual std::vector<PageRow> DeclareRows() = 0;
    // The designed exchange order, by control id, the status line included where the page puts
    // it: an exchange stops at, and reports, the first field refused. Checked at build to name
    // every exchanged row once.
    virtual QList<int> ExchangeOrder() const = 0;
    // Which controls validate the fields when the focus leaves them.
    virtual PageRows::LeavePolicy LeavePolicy() const { return PageRows::LeavePolicy::Numbers; }
    // What the rows do not say of the mapping: work after each refresh, a field of its own.
    virtual void DeclareMapping(FieldMapping&) {}
    // Called at each refresh, once the rows know the record's fields anew: a page whose files
    // come in several shapes fits its controls to the one open here.
    virtual void FitToRecord() {}
    // Added to the status line after a save: what the player must know of what it wrote,
    // found before the save against the file as it was.
    virtual QString SaveNote() const { return {}; }
    // A control the open file gives nothing to: disabled, its tip saying why.
    void EnableControl(int id, bool enabled, const QString& whyNot);
    // A row by its control's id, for a page's own handlers: what its control holds.
    PageRow& Row(int id) { return Rows->Find(id); }
    // Steps after Open's refresh, setting members directly: "Go to" starts again.
    void AfterOpen();

    // The "Name" list of a page showing one character at a time; call from the constructor.
    void UseCharacterSelector(CharacterSelector& selector);
    // The places of the "Go to" list; call from the constructor. A pick shows its place's
    // position and stores it as a typed one is; each Open makes the position it shows the
    // one the entries without a place bring back. Without places a pick only commits.
    template <class Position> void UseGoToPlaces(GoToPlaces<Position>& places) {
        RememberGoToOpening = [&places] { places.RememberOpening(); };
        ShowGoToPlace = [&places](const QString& text) { places.GoTo(text); };
    }
    // A page's own handler for a user's pick in a combo or a click on a button; call from
    // the constructor. A button's click leaves the focus where it is, as the common buttons do.
    void OnPicked(int comboId, std::function<void()> handler);
    void OnClicked(int buttonId, std::function<void()> handler);

    bool UpdateData(bool saveAndValidate);
    bool CommitControls();
    void RefreshControls();
    void CheckExternalChange();
    void OnFieldKillFocus();
    void OnFieldSetFocus();
    void OnItemSelChange(ItemList& list);
    void OnGoToSelChange();
    void OnCommittingPick(int comboId);
    void OnCharacterSelChange(int position);
    void OnFlagBoxClicked(const FlagBox& box, bool checked);

    // The status line's member; pages place it in their exchange list.
    QString StatusText;
    // The "Go to" list's member; pages with the list place it in their exchange list.
    QString GoToText;

    void showEvent(QShowEvent* event) override;
    // The window active again: the player may have played meanwhile.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    // Open before and after its file is chosen; an empty path is a cancelled choice.
    void PrepareOpen();
    void OpenChosen(const QString& path);
    // A file refused for its size, offered to the tab of the game that writes that size.
    void OfferItsOwnTab(const QString& path, qint64 size);
    // The record as the controls would make it, committed without a word: empty when a
    // control holds a value the exchange refuses.
    std::optional<QByteArray> QuietlyCommittedBytes();
    // A question of the page's, answered by the index of the button pressed (DialogSeam::Ask).
    int Ask(const QString& question, const QStringList& buttons);
    // Asked before the page's changes not saved would be replaced ("opening SAVED.GAM"): Save,
    // Discard or Cancel; true when the page may go on.
    bool MayReplaceUnsaved(const QString& instead);
    // Asked when the file changed on disk while the page holds changes of its own.
    SavedGameSession::OnChange AskAboutChange(const QStringList& bothChanged);
    // Where a dialog that opens a file starts: the file saved last, or else the one open, while
    // its folder answers; one on a share that stopped answering would hold the dialog, and the
    // window with it.
    QString StartThatAnswers();
    // How the page waits on the disk: alive, with a way to stop waiting.
    SavedGameSession::DiskWait WaitOnDisk();
    // A save the player stopped waiting for has ended.
    void ShowLateSave(const SavedGameSession::Result& saved);
    // The file read again shows in the controls; a refusal only on the status line.
    void ShowReread(const SavedGameSession::Result& reread);
    QString ExchangeProblemText(const DataExchange::Failure& failure) const;
    void ReportFailure(const DataExchange::Failure& failure);
    void ConnectControls();
    // The controls the record shows outside the exchange: the character list and the flags.
    void ShowSelectorAndFlags(bool withSelector = true);
    // Commits before a pick takes effect; a refused commit puts the combo back.
    bool CommitBeforePick(int comboId);
    // The record as committed now is one undo step, if it changed; what: its name, else that
    // of its first change.
    void NoteChange(const QString& what = {});
    // A new history from the record as read.
    void StartHistory();
    // The chosen leaves raised to the most the page and the game take, as one step named what.
    void RaiseToMost(const QString& what, const std::function<bool(const FieldLeaf&)>& chosen);
    // Whether a leaf is of the character shown; on a page of one character, every leaf outside
    // the characters' array is.
    bool IsOfCharacterShown(const FieldLeaf& leaf) const;
    // The changes not saved, anew; withCount: said on the status line.
    void ShowPending(bool withCount);
    // The fields of these lines of the changes not saved put back as the file holds them, in one
    // undo step.
    void RevertChanges(const QStringList& lines);
    // What the page calls a leaf's field, for the lines of changes and warnings.
    std::function<QString(const FieldLeaf&)> PageWords() const;
    void ShowState(const UndoHistory::State& state);
    // Each store's list shows the first of its items whose count differs from before: an undo
    // or redo shows what it changed back. False when no list moved.
    bool ShowItemsChanged(const QByteArray& before);
    // Ctrl+Z and the redo keys in an edit: its own while it holds typing of its own.
    bool IsPageUndoKey(QObject* watched, QEvent* event) const;
    // Up, Down, Page Up, Page Down or the wheel in an edit of a number, stepping its value as
    // typing would change it; false where the event is none of these, or the edit's text is
    // no value to step from.
    bool StepValue(QObject* watched, QEvent* event);
    // What the text of the edit of control id becomes after steps; nullopt where it does not
    // step.
    std::optional<QString> SteppedText(const QLineEdit& edit, int id, int steps);

    static const QString JsonFilter;
    // What "Go to" shows after each Open: no place picked.
    static const QString NotSpecified;

    const GameProfile& Profile;
    std::unique_ptr<PageRows> Rows;
    QHash<int, QWidget*> Controls;
    DataExchange Exchange;
    FieldMapping Mapping;
    std::vector<ItemList*> ItemLists;
    QList<int> CommittingLists;
    CharacterSelector* Selector = nullptr;
    std::vector<FlagBox> FlagBoxes;
    std::vector<std::pair<int, std::function<void()>>> PickHandlers;
    std::vector<std::pair<int, std::function<void()>>> ClickHandlers;
    std::function<void()> RememberGoToOpening;
    std::function<void(const QString&)> ShowGoToPlace;
    SavedGameSession Session;
    QString ExePath;
    bool Loaded = false;
    bool Built = false;
    QByteArray FreshBytes; // what the record holds before any file: the page's defaults
    std::function<void()> ExitRequest;
    OtherTabs ElsewhereTabs;
    std::optional<DataExchange::Failure> LastFailure;
    bool Reporting = false;    // a message box is up: focus changes start nothing
    DiskWork Work;             // the session's reads and writes, off the window's thread
    bool Probing = false;      // an outside-change check is on its way back
    bool LookAgain = false;    // ... and another was asked for meanwhile
    bool SwallowClick = false; // a rejected value was just reported: the click behind it is dropped
    UndoHistory History;
    StepInput Steps;
    // What the undo steps and the changes not saved are told against: a record of the file's
    // bytes, and of the state before a step.
    std::unique_ptr<SavedGameFile> FileRecord;
    std::unique_ptr<SavedGameFile> StepRecord;
    QStringList Pending;
    std::vector<QStringList> PendingPaths; // the leaves each line of Pending stands for
    QStringList Warnings;
    QByteArray WarnedBytes;    // the record the warnings were found in
    bool ProblemShown = false; // the status line says what became of the file on disk
};
