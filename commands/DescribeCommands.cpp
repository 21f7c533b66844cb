/*
 * Implements the commands that tell about saved games without writing any: one compares two files,
 * the others describe what a game's files hold. Each function returns a Command whose last step
 * gets the arguments and gives back the exit status. Comparing opens both files and hands their
 * leaves to DiffLeaves. Listing and schema share ShapesNamed, which turns the argument into one or
 * more record views, and they refuse when it gives none, since the reason has been said by then.
 */
#include "commands/Command.h"
#include "commands/Console.h"
#include "commands/SavedGameOnDisk.h"
#include "formats/CodeList.h"
#include "formats/FieldDiff.h"
#include "formats/FieldSchema.h"
#include "formats/FieldValue.h"
#include "formats/UnreadableName.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

namespace {

// The shapes of the game a GAME argument names, or of the file it names. A game's name wins
// over a file of that name in the current folder: "./u4" names the file.
std::vector<std::unique_ptr<RecordView>> ShapesNamed(const QString& argument) {
    std::vector<std::unique_ptr<RecordView>> shapes;
    // Tried before the disk is looked at, which is what lets a game's name win.
    if (const GameRecords::Game* game = GameRecords::Named(argument)) {
        shapes = RecordView::ShapesOf(*game);
    } else if (QFileInfo::exists(argument) || !UnreadableNameProblem(argument).isEmpty()) {
        // A path that does not exist comes here too when its name cannot be read as text, so that
        // Open says that instead of the list of games below. Where Open fails it has already
        // printed why, and the empty result tells the caller to stop.
        const std::unique_ptr<SavedGameOnDisk> file = SavedGameOnDisk::Open(argument);
        if (!file)
            return shapes;
        // A second view is built from the file's bytes because the file, its record and its lock
        // all go at the end of this block, while the shapes are returned.
        shapes.push_back(RecordView::Of(*file->View().Game, file->View().Record->Bytes()));
    } else {
        QStringList names;
        for (const GameRecords::Game& each : GameRecords::Games())
            names << each.ShortId;
        Console::Err(QStringLiteral("%1 is neither a file nor a game (%2, or a game's title)")
                         .arg(argument, names.join(", ")));
    }
    return shapes;
}

// One line of meaning: where the value is, what it counts, the names it takes.
QString Meaning(const FieldLeaf& leaf) {
    const RecordField& field = *leaf.Field;
    // The offset is padded to three hexadecimal digits: a one-byte field at offset 18 reads "byte
    // 0x012", and a two-byte one there "2 bytes at 0x012".
    QString meaning = QStringLiteral("byte 0x%1").arg(field.Offset, 3, 16, QChar('0'));
    if (field.Size > 1)
        meaning =
            QStringLiteral("%1 bytes at 0x%2").arg(field.Size).arg(field.Offset, 3, 16, QChar('0'));
    // A negative Bit means the leaf stands for the field's whole value. For a single bit the place
    // gets the bit's number, as in "byte 0x012, bit 3".
    if (leaf.Bit >= 0)
        meaning += QStringLiteral(", bit %1").arg(leaf.Bit);
    if (!field.ItemName.isEmpty())
        meaning += ", count of " + field.ItemName;
    // Names belong to the whole value, so a leaf for one bit lists none. A field whose meaning is
    // Code must have its Codes set, as they are used here without a check.
    if (field.Meaning == FieldMeaning::Code && leaf.Bit < 0)
        meaning += ": " + field.Codes->Texts().join(", ");
    if (field.Meaning == FieldMeaning::Bytes)
        meaning += ", not interpreted";
    return meaning;
}

} // namespace

Command DiffCommand() {
    return {"diff",
            "FILE1 FILE2",
            "Prints each field whose value differs between two saved games of one game, as "
            "path: old -> new. Exit status 0 when none differ, 1 when some do, 2 on trouble.",
            {},
            2,
            2,
            [](const QStringList& arguments, const QCommandLineParser&) {
                const auto before = SavedGameOnDisk::Open(arguments[0]);
                // Opened only if the first file was, so one failure gives one message. Both files
                // stay open until the function returns, because the leaves compared below point
                // into their records.
                const auto after = before ? SavedGameOnDisk::Open(arguments[1]) : nullptr;
                if (!after)
                    return ExitStatus::Usage;
                // Compared by address: both views must point at the same game's entry. Two files
                // of one game may still differ in size.
                if (before->View().Game != after->View().Game) {
                    Console::Err(QStringLiteral("%1 is a saved game of %2, %3 one of %4: they "
                                                "have no fields in common")
                                     .arg(arguments[0], before->View().Game->Title, arguments[1],
                                          after->View().Game->Title));
                    return ExitStatus::Usage;
                }
                const std::vector<FieldChange> changes =
                    DiffLeaves(before->View().Leaves, after->View().Leaves);
                for (const FieldChange& change : changes)
                    Console::Out(ChangeText(change));
                return changes.empty() ? 0 : 1;
            },
            // 1 would say the files differ.
            2};
}

Command FieldsCommand() {
    return {"fields",
            "GAME|FILE",
            "Prints every field of a game's saved games (u1 to u5, or a title), or of the saved "
            "game FILE: its path, what it takes and where it is. A game's name wins over a file "
            "of that name: ./u4 names the file.",
            {},
            1,
            1,
            [](const QStringList& arguments, const QCommandLineParser&) {
                const auto shapes = ShapesNamed(arguments[0]);
                if (shapes.empty())
                    return ExitStatus::Refused;
                // The shapes of one game can share paths. A path is listed once, with the range
                // and place it has in the first shape that holds it; later shapes add only paths
                // not seen yet.
                QSet<QString> listed;
                // The headings are the first row, so they count towards the column widths like the
                // rest.
                QList<QStringList> rows{{"PATH", "TAKES", "WHERE AND WHAT"}};
                for (const auto& shape : shapes)
                    for (const FieldLeaf& leaf : shape->Leaves)
                        if (!listed.contains(leaf.Path)) {
                            listed.insert(leaf.Path);
                            rows.append({leaf.Path, FieldValue::Allowed(leaf), Meaning(leaf)});
                        }
                // Printing needs a second pass, as a width is known only once every row was
                // measured. With a longest path of 20 characters the first column takes 22, which
                // leaves two spaces before the next. The last column is not padded.
                qsizetype widths[2] = {0, 0};
                for (const QStringList& row : rows)
                    for (int column = 0; column < 2; ++column)
                        widths[column] = std::max(widths[column], row[column].size());
                for (const QStringList& row : rows)
                    Console::Out(row[0].leftJustified(widths[0] + 2) +
                                 row[1].leftJustified(widths[1] + 2) + row[2]);
                return ExitStatus::Done;
            }};
}

Command SchemaCommand() {
    return {"schema",
            "GAME|FILE",
            "Prints a JSON Schema (2020-12) of the export of a game's saved games (u1 to u5, or "
            "a title), or of the saved game FILE, with each value's type, range and names. A "
            "game's name wins over a file of that name: ./u4 names the file.",
            {},
            1,
            1,
            [](const QStringList& arguments, const QCommandLineParser&) {
                const auto shapes = ShapesNamed(arguments[0]);
                if (shapes.empty())
                    return ExitStatus::Refused;
                // The leaves copied here still point into the records that shapes owns, so shapes
                // has to outlive the schema's making.
                std::vector<FieldLeaves> leaves;
                for (const auto& shape : shapes)
                    leaves.push_back(shape->Leaves);
                // All shapes are of one game, so the first one's title serves for all. The JSON
                // goes out as bytes, since Out would turn it from UTF-8 into the system's
                // encoding.
                Console::OutBytes(
                    QJsonDocument(FieldSchema::Of(shapes.front()->Game->Title, leaves)).toJson());
                return ExitStatus::Done;
            }};
}
