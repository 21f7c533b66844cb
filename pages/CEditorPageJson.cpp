// The page's JSON export and import: the same document as the command line's, read into the
// page so that the player sees it before Save writes it, and can still Reload to drop it.
#include "pages/CEditorPage.h"

#include "formats/ExportTarget.h"
#include "formats/FieldLeaf.h"
#include "formats/RegularFile.h"
#include "formats/SavedGameFile.h"
#include "formats/SavedGameJson.h"
#include "platform/DialogSeam.h"

#include <QDir>
#include <QFileInfo>

const QString CEditorPage::JsonFilter = QStringLiteral("Tarnwick JSON | *.json||");

namespace {

// start: a file, or a folder where no file is open.
QString FolderOf(const QString& start) {
    const QFileInfo info(start);
    return start.isEmpty() || info.isDir() ? start : QDir::toNativeSeparators(info.path());
}

// Beside the saved game, under its name: PARTY.SAV exports as PARTY.json.
QString SuggestedExport(const QString& start) {
    const QFileInfo info(start);
    if (start.isEmpty() || info.isDir())
        return {};
    return QDir::toNativeSeparators(info.dir().filePath(info.completeBaseName() + ".json"));
}

} // namespace

void CEditorPage::OnExportJson() {
    EnsureBuilt();
    if (!CommitControls()) {
        ShowStatus(
            QStringLiteral("Nothing was exported (%1)").arg(ExchangeProblemText(*LastFailure)));
        return;
    }
    // Unlike a saved game's Save As, an export is no copy of the file open: a file it would
    // replace is asked about first, as file dialogs do.
    const QString path = Dialogs().ChooseFileToSave(
        this, JsonFilter, QStringLiteral("json"), Overwrite::AfterAsking,
        QStringLiteral("Export as JSON"), SuggestedExport(StartThatAnswers()));
    if (path.isEmpty())
        return;
    const QByteArray json = SavedGameJson::ExportText(Profile.Title, LeavesOf(Record().Fields()));
    // The page knows its own game's sizes; another game's saved game holds no JSON, and is
    // refused for that.
    const QList<qint64> sizes = Record().FileSizes();
    const QString failure =
        ExportTarget::Write(path, json, Session.Path(), [this, &sizes](qint64 size) {
            return sizes.contains(size) ? Profile.Title : QString();
        });
    if (!failure.isEmpty()) {
        ShowStatus(
            QStringLiteral("%1 was not written (%2)").arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    ShowStatus(QDir::toNativeSeparators(path) + " exported");
}

void CEditorPage::OnImportJson() {
    EnsureBuilt();
    // Typed values first, so that what the JSON leaves alone keeps them.
    if (!CommitControls()) {
        ShowStatus(
            QStringLiteral("Nothing was imported (%1)").arg(ExchangeProblemText(*LastFailure)));
        return;
    }
    // The folder only: a saved game's name in the name box would be imported at Enter.
    const QString path = Dialogs().ChooseFileToOpen(this, JsonFilter, FolderOf(StartThatAnswers()),
                                                    QStringLiteral("Import JSON"));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    QByteArray json;
    QString reason;
    if (!ReadRegularFile(path, SavedGameJson::LargestDocument, json, reason)) {
        ShowStatus(QStringLiteral("%1 cannot be read (%2)").arg(name, reason));
        return;
    }
    int changed = 0;
    const QStringList problems = SavedGameJson::ImportInto(Record(), json, Profile.Title, &changed);
    if (!problems.isEmpty()) {
        // Every problem at once, as the command line gives them; a long list is cut short.
        const qsizetype shown = 20;
        QString text = QStringLiteral("%1 was not imported; nothing changed:\n\n").arg(name) +
                       problems.mid(0, shown).join('\n');
        if (problems.size() > shown)
            text += QStringLiteral("\n... and %1 more").arg(problems.size() - shown);
        Dialogs().ShowMessage(this, text, MessageIcon::Exclamation);
        ShowStatus(
            QStringLiteral("%1 was not imported (%2 problems)").arg(name).arg(problems.size()));
        return;
    }
    // One step, named for what it did: the first of its changes would name only that one.
    NoteChange(QStringLiteral("Import of %1").arg(name));
    RefreshControls();
    emit FileChanged();
    ShowStatus(
        QStringLiteral("%1 values imported from %2: Save writes them").arg(changed).arg(name));
}
