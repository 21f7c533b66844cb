#include "pages/CEditorPage.h"

#include "formats/BackupStore.h"
#include "formats/FieldLeaf.h"
#include "formats/SavedGameFile.h"
#include "pages/CRenameDlg.h"
#include "pages/CharacterSelector.h"
#include "pages/FlagBox.h"
#include "pages/ItemList.h"
#include "pages/Launcher.h"
#include "pages/StringTable.h"
#include "platform/DialogSeam.h"
#include "platform/DiskWait.h"
#include "platform/SettingsStore.h"
#include "platform/TemplateBuilders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

namespace {

void AppendCommonControls(DialogTemplate& page, const GameProfile& profile) {
    using namespace TemplateBuilders;
    const std::vector<ControlSpec> common = {
        Button(PageControl::Open, "Open", 369, 220, StringTable::OpenTip,
               ControlKind::DefPushButton),
        Button(PageControl::Launch, "Launch", 405, 220, StringTable::LaunchTip),
        Button(PageControl::Save, "Save", 441, 220, StringTable::SaveTip,
               ControlKind::DefPushButton),
        Button(PageControl::Reload, "Reload", 369, 247, StringTable::ReloadTip),
        Button(PageControl::SetExe, "Set Exe", 405, 247, StringTable::SetExeTip),
        Button(PageControl::Exit, "Exit", 441, 247, StringTable::ExitTip),
        {.Id = profile.PictureId,
         .Kind = ControlKind::Picture,
         .Text = profile.Picture,
         .X = profile.PictureX,
         .Y = 13,
         .W = 100,
         .H = 135,
         .AccessibleName = profile.Title},
        {.Kind = ControlKind::Frame, .X = 7, .Y = 266, .W = profile.StatusFrameWidth, .H = 17},
        {.Id = PageControl::Status,
         .Kind = ControlKind::StatusLine,
         .Text = "Status",
         .X = 14,
         .Y = 272,
         .W = 410,
         .H = 8},
    };
    page.Controls.insert(page.Controls.end(), common.begin(), common.end());
}

// Every page: 488 x 287 dialog units in an 8-point sans serif; the tab carries the caption.
DialogTemplate PageFrame() {
    return {.Width = 488,
            .Height = 287,
            .FontFamilies = {"MS Sans Serif", "Microsoft Sans Serif", "Segoe UI", "DejaVu Sans"},
            .FontPointSize = 8,
            .FitToFont = true};
}

} // namespace

const QString CEditorPage::NotSpecified = QStringLiteral("Not Specified");

CEditorPage::CEditorPage(const GameProfile& profile, QWidget* parent)
    : QWidget(parent), StatusText(StringTable::Banner), GoToText(NotSpecified), Profile(profile),
      Session(profile, [this]() -> SavedGameFile& { return Record(); }) {
    setWindowTitle(profile.Title);
    // The executable stored in an earlier run is known before any Open: Launch and the
    // Ultima III world map use it at once.
    ReadSetting(Profile.ExePathValue, ExePath);
}

void CEditorPage::EnsureBuilt() {
    if (!Built)
        Build();
}

void CEditorPage::showEvent(QShowEvent* event) {
    EnsureBuilt();
    QWidget::showEvent(event);
}

QSize CEditorPage::sizeHint() const {
    // Known before the controls exist, so the sheet can fit around pages not yet built. Layouts
    // ask dozens of times at start, and measuring a font is slow: each font is measured once.
    static QFont measuredFor;
    static QSize measured;
    if (measured.isEmpty() || QApplication::font() != measuredFor) {
        const DialogTemplate page = PageFrame();
        const DialogUnits units(TemplateFont(page));
        measuredFor = QApplication::font();
        measured = {units.X(page.Width), units.Y(page.Height)};
    }
    return measured;
}

void CEditorPage::Build() {
    Built = true;
    Rows = std::make_unique<PageRows>(DeclareRows(), ExchangeOrder(), Record().Fields(),
                                      PageControl::Status, LeavePolicy());
    // A page whose rows contradict themselves or the record must not start: it would save
    // what the player did not type, or drop what they did.
    if (const QStringList problems = Rows->Problems(); !problems.isEmpty())
        qFatal("The %s page is wrong:\n%s", qPrintable(Profile.Title),
               qPrintable(problems.join('\n')));
    DialogTemplate page = PageFrame();
    page.Controls = Rows->Template();
    AppendCommonControls(page, Profile);
    Controls = BuildTemplate(this, page);
    Rows->DeclareExchange(Exchange, StatusText, GoToText);
    Exchange.Attach(Controls);
    // A read may change the record's shape; every refresh starts from its fields as they are.
    Mapping.AfterRefresh([this] {
        Rows->UseFields(Record().Fields());
        FitToRecord();
    });
    Rows->DeclareMapping(Mapping);
    DeclareMapping(Mapping);
    ItemLists = Rows->ItemLists();
    CommittingLists = Rows->CommittingLists();
    FlagBoxes = Rows->FlagBoxes();
    // Before any file, the page shows the record as it starts it.
    Mapping.Refresh();
    ConnectControls();
    Exchange.ToControls();
    // The list keeps its template entries until the first refresh.
    ShowSelectorAndFlags(false);
    // Committing the defaults now is what the first command would do anyway.
    FreshBytes = QuietlyCommittedBytes().value_or(Record().Bytes());
    FileRecord = NewRecord();
    StepRecord = NewRecord();
    StartHistory();
}

void CEditorPage::ConnectControls() {
    const auto onClick = [this](int id, void (CEditorPage::*handler)()) {
        auto* button = qobject_cast<QAbstractButton*>(Controls.value(id));
        if (!button)
            return;
        connect(button, &QAbstractButton::clicked, this, handler);
        // A click leaves the focus in the field, so a rejected value is reported once, by
        // the command, rather than first by the field losing the focus in mid-click.
        button->setFocusPolicy(Qt::TabFocus);
    };
    onClick(PageControl::Open, &CEditorPage::OnOpen);
    onClick(PageControl::Save, &CEditorPage::OnSave);
    onClick(PageControl::Reload, &CEditorPage::OnReload);
    onClick(PageControl::Exit, &CEditorPage::OnExit);
    onClick(PageControl::Launch, &CEditorPage::OnLaunch);
    onClick(PageControl::SetExe, &CEditorPage::OnSetExe);
    for (const auto& [id, handler] : ClickHandlers) {
        if (auto* button = qobject_cast<QAbstractButton*>(Controls.value(id))) {
            connect(button, &QAbstractButton::clicked, this, handler);
            button->setFocusPolicy(Qt::TabFocus);
        }
    }

    // A user's pick only: programmatic changes must not start a command.
    for (ItemList* list : ItemLists)
        if (auto* combo = qobject_cast<QComboBox*>(Controls.value(list->ComboId)))
            connect(combo, &QComboBox::activated, this, [this, list] { OnItemSelChange(*list); });
    if (auto* goTo = qobject_cast<QComboBox*>(Controls.value(PageControl::GoTo)))
        connect(goTo, &QComboBox::activated, this, &CEditorPage::OnGoToSelChange);
    for (int id : CommittingLists)
        if (auto* combo = qobject_cast<QComboBox*>(Controls.value(id)))
            connect(combo, &QComboBox::activated, this, [this, id] { OnCommittingPick(id); });
    for (const auto& [id, handler] : PickHandlers)
        if (auto* combo = qobject_cast<QComboBox*>(Controls.value(id)))
            connect(combo, &QComboBox::activated, this, handler);
    if (Selector)
        if (auto* names = qobject_cast<QComboBox*>(Controls.value(Selector->ComboId)))
            connect(names, &QComboBox::activated, this, &CEditorPage::OnCharacterSelChange);
    for (size_t i = 0; i < FlagBoxes.size(); ++i) {
        if (auto* check = qobject_cast<QCheckBox*>(Controls.value(FlagBoxes[i].Id))) {
            connect(check, &QCheckBox::clicked, this,
                    [this, i](bool checked) { OnFlagBoxClicked(FlagBoxes[i], checked); });
            // As with the buttons: the click commits, and reports a rejected field once.
            check->setFocusPolicy(Qt::TabFocus);
        }
    }

    // Kill and set focus come from focus events: editingFinished fires only after a change.
    for (int id : Rows->ValidatesOnLeave() + Rows->ChecksFileOnEnter())
        if (QWidget* control = Controls.value(id))
            control->installEventFilter(this);
    // An edit takes Ctrl+Z for itself; the page decides whose undo it is, and steps numbers.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

void CEditorPage::UseCharacterSelector(CharacterSelector& selector) {
    Selector = &selector;
}

void CEditorPage::OnPicked(int comboId, std::function<void()> handler) {
    PickHandlers.emplace_back(comboId, std::move(handler));
}

void CEditorPage::OnClicked(int buttonId, std::function<void()> handler) {
    ClickHandlers.emplace_back(buttonId, std::move(handler));
}

void CEditorPage::ShowSelectorAndFlags(bool withSelector) {
    if (Selector && withSelector)
        Selector->Show(qobject_cast<QComboBox*>(Controls.value(Selector->ComboId)));
    for (const FlagBox& box : FlagBoxes)
        if (auto* check = qobject_cast<QCheckBox*>(Controls.value(box.Id)))
            check->setChecked(box.IsSet());
}

bool CEditorPage::IsPageUndoKey(QObject* watched, QEvent* event) const {
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || event->type() != QEvent::ShortcutOverride)
        return false;
    // Typing not yet left is the edit's to take back; once left, it is a step of the page's.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo))
        return !edit->isModified();
    const bool redo = key->matches(QKeySequence::Redo) ||
                      key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
                      key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
    return redo && !edit->isRedoAvailable();
}

bool CEditorPage::eventFilter(QObject* watched, QEvent* event) {
    // Not accepted here, the key goes on to the sheet's Undo or Redo.
    if (IsPageUndoKey(watched, event))
        return true;
    if (StepValue(watched, event))
        return true;
    // The click that tried to take the focus from a rejected field must not go on to
    // open a list or place a cursor once the field has the focus back.
    if (SwallowClick &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        return true;
    const bool focusIn = event->type() == QEvent::FocusIn;
    if ((focusIn || event->type() == QEvent::FocusOut) && !Reporting) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a combo's list or switching windows is not leaving the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            const int id = Controls.key(static_cast<QWidget*>(watched), -1);
            if (focusIn && Rows->ChecksFileOnEnter().contains(id))
                OnFieldSetFocus();
            else if (!focusIn && Rows->ValidatesOnLeave().contains(id))
                OnFieldKillFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CEditorPage::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        Exchange.ToControls();
        // What the edits show now is the page's: nothing typed of their own to undo.
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            edit->setModified(false);
        return true;
    }
    LastFailure = Exchange.FromControls();
    if (LastFailure)
        ReportFailure(*LastFailure);
    return !LastFailure;
}

void CEditorPage::ReportFailure(const DataExchange::Failure& failure) {
    // Neither the box taking the focus nor the focus going back may start another check.
    Reporting = true;
    Dialogs().ShowMessage(this, failure.Message, MessageIcon::Exclamation);
    if (QWidget* control = Controls.value(failure.Id)) {
        window()->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
    Reporting = false;
    SwallowClick = true;
    QTimer::singleShot(0, this, [this] { SwallowClick = false; });
}

bool CEditorPage::CommitControls() {
    if (!UpdateData(true))
        return false;
    Mapping.Commit();
    UpdateData(false);
    NoteChange();
    return true;
}

void CEditorPage::RefreshControls() {
    // Members the mapping does not cover keep what their controls hold.
    Exchange.FromControlsWherePossible();
    Mapping.Refresh();
    Exchange.ForgetRejectedValues();
    ShowSelectorAndFlags();
    UpdateData(false);
    // A page's own handler may have changed the record before it refreshed.
    NoteChange();
}

void CEditorPage::ShowStatus(const QString& text) {
    StatusText = text;
    ProblemShown = false;
    // A line longer than the status line shows its rest below the tabs.
    if (auto* status = qobject_cast<QLabel*>(Controls.value(PageControl::Status)))
        status->setText(text);
}

QString CEditorPage::ExchangeProblemText(const DataExchange::Failure& failure) const {
    QWidget* control = Controls.value(failure.Id);
    QString name = control ? control->accessibleName() : QString();
    if (name.isEmpty())
        for (const QLabel* label : findChildren<QLabel*>())
            if (label->buddy() == control)
                name = PageRows::PlainText(label->text());
    return name.isEmpty() ? failure.Message : name + ": " + failure.Message;
}

void CEditorPage::OnOpen() {
    PrepareOpen();
    OpenChosen(Dialogs().ChooseFileToOpen(this, Profile.OpenFilter, StartThatAnswers()));
}

void CEditorPage::OpenPath(const QString& path) {
    PrepareOpen();
    OpenChosen(path);
}

void CEditorPage::PrepareOpen() {
    EnsureBuilt();
    // Values the exchange rejects stay uncommitted; Open goes on to its dialog.
    CommitControls();
    ReadSetting(Profile.ExePathValue, ExePath);
}

void CEditorPage::OpenChosen(const QString& path) {
    if (path.isEmpty()) {
        // Every control keeps what it holds, a value still refused included.
        ShowStatus(Profile.LoadFailText);
        Loaded = true;
        return;
    }
    if (!MayReplaceUnsaved(QStringLiteral("opening %1").arg(QFileInfo(path).fileName())))
        return;
    const SavedGameSession::Result opened = Session.Open(path);
    if (!opened.Done) {
        ShowStatus(opened.Status);
        OfferItsOwnTab(path, opened.WrongSize);
        return;
    }
    StatusText = opened.Status;
    Mapping.Refresh();
    Exchange.ForgetRejectedValues();
    ShowSelectorAndFlags();
    Loaded = true;
    AfterOpen();
    UpdateData(false);
    StartHistory();
    emit FileChanged();
}

void CEditorPage::OfferItsOwnTab(const QString& path, qint64 size) {
    const QString title =
        size >= 0 && ElsewhereTabs.TitleFor ? ElsewhereTabs.TitleFor(size) : QString();
    if (title.isEmpty() || title == Profile.Title)
        return;
    const QString question = QStringLiteral("%1 has %2 bytes: it is a saved game of %3, not of "
                                            "%4. Open it in the %3 tab?")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(size)
                                 .arg(title, Profile.Title);
    if (Ask(question, {QStringLiteral("&Open in %1").arg(title), QStringLiteral("Cancel")}) == 0)
        ElsewhereTabs.Open(path);
}

void CEditorPage::OnSave() {
    Save();
}

bool CEditorPage::Save() {
    EnsureBuilt();
    if (!CommitControls()) {
        ShowStatus(
            QStringLiteral("%1 (%2)").arg(Profile.SaveFailText, ExchangeProblemText(*LastFailure)));
        return false;
    }
    // Said of what the save writes over, so found before it.
    const QString note = SaveNote();
    SavedGameSession::Result saved;
    if (Session.Path().isEmpty()) {
        const QString path =
            Dialogs().ChooseFileToSave(this, Profile.SaveAsFilter, Profile.SaveAsExtension);
        if (path.isEmpty()) {
            ShowStatus(Profile.SaveAsCancelText);
            return false;
        }
        saved = Session.SaveAs(path, WaitOnDisk());
    } else {
        saved = Session.Save(
            [this](const QStringList& bothChanged) { return AskAboutChange(bothChanged); },
            WaitOnDisk());
    }
    // The game's new file, with the player's changes on top or without them.
    if (saved.RecordReplaced) {
        StartHistory();
        RefreshControls();
        emit FileChanged();
    }
    ShowStatus(note.isEmpty() || !saved.Done ? saved.Status : saved.Status + ". " + note);
    if (saved.Done) {
        ShowPending(false);
        emit FileChanged();
    }
    return saved.Done;
}

std::optional<QByteArray> CEditorPage::QuietlyCommittedBytes() {
    if (Exchange.FromControls())
        return std::nullopt;
    Mapping.Commit();
    return Record().Bytes();
}

bool CEditorPage::HasUnsavedChanges() {
    if (!Built)
        return false;
    const std::optional<QByteArray> bytes = QuietlyCommittedBytes();
    if (!bytes)
        return true;
    return *bytes != (Session.Path().isEmpty() ? FreshBytes : Session.FileBytes());
}

QString CEditorPage::UnsavedName() const {
    if (Session.Path().isEmpty())
        return QStringLiteral("a new saved game (%1)").arg(Profile.Title);
    return QStringLiteral("%1 (%2)").arg(QFileInfo(Session.Path()).fileName(), Profile.Title);
}

void CEditorPage::OnReload() {
    EnsureBuilt();
    if (Session.Path().isEmpty() || !MayReplaceUnsaved(QStringLiteral("reading it again")))
        return;
    const SavedGameSession::Result reread = Session.Reload();
    ShowReread(reread);
    // The count said before is no longer true.
    if (reread.Done)
        ShowPending(true);
}

int CEditorPage::Ask(const QString& question, const QStringList& buttons) {
    // The question takes the focus from the field being entered: that starts nothing.
    Reporting = true;
    const int answer = Dialogs().Ask(this, question, buttons);
    window()->activateWindow();
    Reporting = false;
    return answer;
}

bool CEditorPage::MayReplaceUnsaved(const QString& instead) {
    if (!HasUnsavedChanges())
        return true;
    const int answer =
        Ask(QStringLiteral("Save changes to %1 before %2?").arg(UnsavedName(), instead),
            {QStringLiteral("&Save"), QStringLiteral("&Discard"), QStringLiteral("Cancel")});
    if (answer == 0)
        return Save();
    return answer == 1;
}

QList<qint64> CEditorPage::FileSizes() {
    return Record().FileSizes();
}

void CEditorPage::RestoreVersion(const QString& target, const BackupVersion& version) {
    EnsureBuilt();
    const QString name = QFileInfo(target).fileName();
    QString question =
        QStringLiteral("Restore %1 from the backup of %2? The file as it is now is replaced; it "
                       "is kept as a backup first.")
            .arg(name, QLocale().toString(version.Taken, QLocale::ShortFormat));
    if (HasUnsavedChanges())
        question += QStringLiteral(" Your changes not saved to %1 are lost.").arg(UnsavedName());
    if (Ask(question, {QStringLiteral("&Restore"), QStringLiteral("Cancel")}) != 0)
        return;
    const SavedGameSession::Result read = Session.ReadVersion(target, version);
    if (!read.Done) {
        ShowStatus(read.Status);
        return;
    }
    Loaded = true;
    // The version read is where undo stops, as a file opened.
    StartHistory();
    RefreshControls();
    // Saved like any edit, so the file the version replaces is kept first.
    if (Save())
        ShowStatus(Session.RestoredText(version));
}

void CEditorPage::OnExit() {
    if (ExitRequest)
        ExitRequest();
    else
        QCoreApplication::exit(0); // every event loop ends, the sheet's included
}

void CEditorPage::OnRenameCharacter() {
    EnsureBuilt();
    // The edits shown so far are the character's before the name changes.
    if (!Selector || !CommitControls())
        return;
    CRenameDlg rename(Selector->CurrentName(), Selector->NameLength(), this);
    const bool renamed = rename.exec() == QDialog::Accepted;
    window()->activateWindow();
    if (!renamed || rename.Name() == Selector->CurrentName())
        return;
    Selector->SetCurrentName(rename.Name());
    RefreshControls();
}

void CEditorPage::OnSetExe() {
    EnsureBuilt();
    ShowStatus(SetExecutable(Profile.Title, ExePath, Session.Path()));
}

void CEditorPage::OnLaunch() {
    EnsureBuilt();
    // What started or why nothing did, so an earlier failure does not stay on the line.
    if (const QString status = LaunchGame(Profile.Title, ExePath, Session.Path());
        !status.isEmpty())
        ShowStatus(status);
}

void CEditorPage::OnFieldKillFocus() {
    // A value typed and left is a step of its own.
    CommitControls();
}

void CEditorPage::OnFieldSetFocus() {
    if (Loaded)
        CheckExternalChange();
}

void CEditorPage::CheckExternalChange() {
    // One look at a time: a share that stopped answering holds one, not one per focus change.
    // A look asked for meanwhile follows it, as it may be of a newer change.
    if (Probing) {
        LookAgain = true;
        return;
    }
    auto probe = std::make_shared<SavedGameSession::ChangeProbe>(Session.NewProbe());
    if (probe->Of.Path.isEmpty())
        return;
    Probing = true;
    Work.Run([probe] { probe->Run(); },
             [this, probe] {
                 Probing = false;
                 // A question or a wait is up: the next focus change looks again.
                 if (!Reporting)
                     ShowReread(Session.CheckExternalChange(
                         *probe, [this](const QStringList& both) { return AskAboutChange(both); }));
                 if (std::exchange(LookAgain, false))
                     CheckExternalChange();
             });
}

QString CEditorPage::StartThatAnswers() {
    const QString path = Session.StartingPath();
    if (path.isEmpty())
        return path;
    const QString folder = QFileInfo(path).absolutePath();
    if (FinishesWithin(Work, QuietDiskWaitMilliseconds,
                       [folder] { (void)QFileInfo::exists(folder); }))
        return path;
    return QDir::homePath();
}

SavedGameSession::DiskWait CEditorPage::WaitOnDisk() {
    return [this](const QString& waitingText, std::function<void()> work,
                  std::function<SavedGameSession::Result()> late) {
        // Focus changes while the wait's box is up start nothing.
        Reporting = true;
        const bool finished = WaitForDisk(this, Work, waitingText, std::move(work),
                                          [this, late] { ShowLateSave(late()); });
        Reporting = false;
        return finished;
    };
}

void CEditorPage::ShowLateSave(const SavedGameSession::Result& saved) {
    ShowStatus(saved.Status);
    if (saved.Done) {
        ShowPending(false);
        emit FileChanged();
    }
}

bool CEditorPage::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && Built && Loaded && !Reporting)
        CheckExternalChange();
    return QWidget::event(event);
}

SavedGameSession::OnChange CEditorPage::AskAboutChange(const QStringList& bothChanged) {
    QString text =
        QStringLiteral("%1 was changed on disk, perhaps by the game, since it was read, while "
                       "your changes to it are not saved.\n\nApply your changes to the new file, "
                       "reload it and lose your changes, or cancel?")
            .arg(QFileInfo(Session.Path()).fileName());
    if (!bothChanged.isEmpty()) {
        const RecordFields fields = Record().Fields();
        QStringList names;
        for (const FieldLeaf& leaf : LeavesOf(fields))
            if (bothChanged.contains(leaf.Path))
                names << Rows->Words(leaf);
        text += QStringLiteral("\n\nYou and the other program both changed %1: applying "
                               "keeps your values.")
                    .arg(names.join(QStringLiteral(", ")));
    }
    const int answer = Ask(text, {QStringLiteral("&Apply My Changes to the New File"),
                                  QStringLiteral("&Reload"), QStringLiteral("Cancel")});
    if (answer == 0)
        return SavedGameSession::OnChange::ApplyMine;
    return answer == 1 ? SavedGameSession::OnChange::Reload : SavedGameSession::OnChange::Cancel;
}

void CEditorPage::ShowReread(const SavedGameSession::Result& reread) {
    if (reread.Done) {
        StartHistory();
        RefreshControls();
        emit FileChanged();
        if (!reread.Status.isEmpty())
            ShowStatus(reread.Status);
    } else if (!reread.Status.isEmpty()) {
        ShowStatus(reread.Status);
        ProblemShown = true;
    }
}

bool CEditorPage::CommitBeforePick(int comboId) {
    if (CommitControls())
        return true;
    Exchange.RestoreCombo(comboId);
    return false;
}

void CEditorPage::OnItemSelChange(ItemList& list) {
    // The quantity typed so far belongs to the item selected before the pick.
    if (!CommitBeforePick(list.ComboId))
        return;
    list.SelectByText();
    RefreshControls();
}

void CEditorPage::OnCommittingPick(int comboId) {
    if (CommitBeforePick(comboId))
        RefreshControls();
}

void CEditorPage::AfterOpen() {
    if (RememberGoToOpening)
        RememberGoToOpening();
    GoToText = NotSpecified;
}

void CEditorPage::OnGoToSelChange() {
    if (!CommitBeforePick(PageControl::GoTo) || !ShowGoToPlace)
        return;
    // The members now show the place; what differs from the record is the position.
    ShowGoToPlace(GoToText);
    Mapping.Commit();
    UpdateData(false);
    NoteChange(QStringLiteral("Go to %1").arg(GoToText));
}

void CEditorPage::OnCharacterSelChange(int position) {
    // The edits shown so far belong to the character shown so far.
    if (!CommitControls() || !Selector->Pick(position)) {
        ShowSelectorAndFlags();
        return;
    }
    RefreshControls();
    emit FileChanged();
}

void CEditorPage::EnableControl(int id, bool enabled, const QString& whyNot) {
    QWidget* control = Controls.value(id);
    if (!control || control->isEnabled() == enabled)
        return;
    control->setEnabled(enabled);
    QString tip = enabled ? Rows->Find(id).Control.Tip : whyNot;
    tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    control->setToolTip(tip);
}

void CEditorPage::OnFlagBoxClicked(const FlagBox& box, bool checked) {
    // Committed first: a refused commit leaves the flag, and the box, as the record holds it.
    if (CommitControls())
        box.Set(checked);
    ShowSelectorAndFlags(false);
    NoteChange();
}
