/*
 * Reads and sets values by the paths a user types. Both commands use Reached to find the leaves a
 * path names, go through all their arguments, and collect the problems on the way. Only when there
 * are none does the one print its values and the other call Commit. Until then, what is set exists
 * only in the record in memory.
 */
#include "commands/Command.h"
#include "commands/Console.h"
#include "commands/SavedGameOnDisk.h"
#include "formats/FieldValue.h"
#include "formats/QuotedInput.h"
#include "formats/SavedGameJson.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// The leaves a typed path reaches; those it names whole when exact (a path to a value, not
// to an object holding several).
FieldLeaves Reached(const FieldLeaves& leaves, const QString& path, bool exact) {
    // Depth is the number of segments: characters.1.strength has two dots and so depth 3.
    const qsizetype depth = path.count('.') + 1;
    FieldLeaves reached;
    // Deeper than every leaf reaches none; said at once, a long typed path is not split again
    // for each leaf.
    if (std::none_of(leaves.begin(), leaves.end(),
                     [depth](const FieldLeaf& leaf) { return leaf.Path.count('.') + 1 >= depth; }))
        return reached;
    // PathReaches also accepts leaves below the path, so exact adds that the depths are equal.
    // characters.1 reaches characters.1.strength when exact is false and nothing when it is true,
    // while characters.*.strength reaches that leaf either way.
    for (const FieldLeaf& leaf : leaves)
        if (PathReaches(path, leaf.Path) && (!exact || leaf.Path.count('.') + 1 == depth))
            reached.push_back(leaf);
    return reached;
}

// What get prints of one value: text as it is, so a script takes it without quotes, unless
// it holds a control character (a name's bytes after its end), which JSON's quoting shows.
QString Printed(const QJsonValue& value) {
    // toString gives an empty text for a value that is no string, so isString is asked too;
    // without it a number would print as an empty line. A line break counts as a control
    // character, which keeps each value on one line.
    const QString text = value.toString();
    const bool plain = value.isString() && std::none_of(text.begin(), text.end(),
                                                        [](QChar c) { return c.unicode() < 0x20; });
    return plain ? text : FieldValue::Text(value);
}

// The object or array a path without "*" names, out of the tree holding it.
QJsonValue Subtree(const FieldLeaves& inside, const QString& path) {
    // The tree holds only the leaves given, but from the root down, so the path must still be
    // walked to its end. A path with * names no single branch, and for it the tree is returned
    // from the root.
    QJsonValue value = SavedGameJson::Tree(inside);
    if (path.contains('*'))
        return value;
    // The value reached so far decides how a segment is read: for characters.1, "characters" is a
    // key of the root object and "1" an index into the array found there.
    for (const QString& segment : path.split('.'))
        value = value.isArray() ? value.toArray()[segment.toInt()] : value.toObject()[segment];
    return value;
}

} // namespace

// Used both to declare the option and to ask whether it was given, so the two cannot drift apart.
QCommandLineOption DryRunOption() {
    return {"dry-run", "Print what would change; write nothing."};
}

Command GetCommand() {
    return {"get",
            "FILE PATH...",
            "Prints the value of each PATH in the saved game FILE, one a line. A PATH is a "
            "field's place in the JSON of export, dotted, indexes from 0: gold, "
            "characters.1.strength. * stands for every index (characters.*.strength: one line "
            "each); a PATH to an object or array prints it as JSON.",
            {},
            2,
            -1,
            [](const QStringList& arguments, const QCommandLineParser&) {
                const auto file = SavedGameOnDisk::Open(arguments[0]);
                if (!file)
                    return ExitStatus::Refused;
                const FieldLeaves& leaves = file->View().Leaves;
                // Lines are held back until every path was looked up, so a script gets either all
                // the values it asked for or none.
                QStringList lines, problems;
                for (const QString& path : arguments.mid(1)) {
                    // A path to values wins and gives a line for each. Otherwise, if leaves lie
                    // below it, it names an object or array, printed as one piece of JSON. A path
                    // that reaches neither is a problem.
                    const FieldLeaves values = Reached(leaves, path, true);
                    const FieldLeaves inside = Reached(leaves, path, false);
                    if (!values.empty())
                        for (const FieldLeaf& leaf : values)
                            lines << Printed(FieldValue::Of(leaf));
                    else if (!inside.empty())
                        lines << FieldValue::Text(Subtree(inside, path));
                    else
                        problems << QuotedInput::Key(path) + ": no such field";
                }
                for (const QString& problem : problems)
                    Console::Err(QStringLiteral("%1: %2").arg(arguments[0], problem));
                if (!problems.isEmpty())
                    return ExitStatus::Refused;
                for (const QString& line : lines)
                    Console::Out(line);
                return ExitStatus::Done;
            }};
}

Command SetCommand() {
    return {"set",
            "FILE PATH=VALUE...",
            "Sets each PATH of the saved game FILE to VALUE and prints each change. A PATH is as "
            "for get; * sets every index (characters.*.strength=50). VALUE is read as the page "
            "shows it: a number, a name (Fighter), true or false, or max and min for the ends "
            "of a number's range. Every problem is reported and then nothing is written; the "
            "file is backed up first, as the window's Save does.",
            {DryRunOption()},
            2,
            -1,
            [](const QStringList& arguments, const QCommandLineParser& options) {
                const auto file = SavedGameOnDisk::Open(arguments[0]);
                if (!file)
                    return ExitStatus::Refused;
                QStringList problems;
                // Assignments are stored in the order given, so with gold=1 gold=2 the last one
                // stands, and Commit sees only the final value.
                for (const QString& assignment : arguments.mid(1)) {
                    // The first equals sign splits, so a value may hold more of them: name=A=B
                    // gives the path "name" and the text "A=B". With nothing after the sign the
                    // text is empty, and FromText judges it.
                    const qsizetype equals = assignment.indexOf('=');
                    if (equals < 0) {
                        problems << QuotedInput::Key(assignment) + ": expects PATH=VALUE";
                        continue;
                    }
                    const QString path = assignment.left(equals);
                    const QString text = assignment.mid(equals + 1);
                    const FieldLeaves leaves = Reached(file->View().Leaves, path, true);
                    // The second, inexact look only picks the message: characters.1=50 names an
                    // object, which is told apart from a path that reaches nothing.
                    if (leaves.empty())
                        problems << QuotedInput::Key(path) +
                                        (Reached(file->View().Leaves, path, false).empty()
                                             ? QStringLiteral(": no such field")
                                             : QStringLiteral(": holds several fields; set each "
                                                              "one (a * sets every index)"));
                    // With no leaves this loop does nothing, so a wrong path is reported once.
                    for (const FieldLeaf& leaf : leaves) {
                        QString problem;
                        // The text is read anew for each leaf, because max and min depend on the
                        // range of the leaf they are for.
                        const std::optional<QJsonValue> value =
                            FieldValue::FromText(leaf, text, problem);
                        // A name only where the page's name rule takes it, as import does.
                        if (value)
                            problem = SavedGameJson::Store(leaf, *value);
                        // Holds what went wrong in either step: reading the text or storing the
                        // value. Empty means the value is now in the record.
                        if (!problem.isEmpty())
                            problems << leaf.Path + ": " + problem;
                    }
                }
                // Values that were fine may be in the record by now. Returning without Commit
                // drops them, and the file keeps its bytes.
                for (const QString& problem : problems)
                    Console::Err(QStringLiteral("%1: %2").arg(arguments[0], problem));
                if (!problems.isEmpty())
                    return ExitStatus::Refused;
                return file->Commit(options.isSet(DryRunOption()));
            }};
}
