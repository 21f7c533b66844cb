#include "pages/ChangeLines.h"

#include "formats/FieldValue.h"
#include "formats/SavedGameFile.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

const QString Arrow = QStringLiteral(" \u2192 ");

// A name as the game shows it: up to its first zero byte. The bytes after it are kept in the
// file, and never shown.
QString UpToTerminator(const QString& text) {
    return text.left(text.indexOf(QChar(u'\0')));
}

QString ValueText(const QJsonValue& value) {
    if (value.isUndefined())
        return QStringLiteral("(none)");
    if (value.isBool())
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (value.isString())
        return UpToTerminator(value.toString());
    return FieldValue::Text(value);
}

// The characters' names as the record holds them now, by the path of their name.
QHash<QString, QString> CharacterNames(const FieldLeaves& after) {
    QHash<QString, QString> names;
    for (const FieldLeaf& leaf : after)
        if (leaf.Path.startsWith(QLatin1String("characters.")) &&
            leaf.Path.endsWith(QLatin1String(".name")))
            names.insert(leaf.Path, UpToTerminator(FieldValue::Of(leaf).toString()).trimmed());
    return names;
}

// The character a leaf belongs to: "characters.2.strength" is the third character's; an empty
// name stands as "Character 3".
QString SubjectOf(const QString& path, const QHash<QString, QString>& names) {
    const QStringList segments = path.split('.');
    if (segments.size() < 3 || segments[0] != QLatin1String("characters"))
        return {};
    const QString name = names.value(QStringLiteral("characters.%1.name").arg(segments[1]));
    return name.isEmpty() ? QStringLiteral("Character %1").arg(segments[1].toInt() + 1) : name;
}

// Whether two listings name the same fields at the same places: records of one shape.
bool SameShape(const RecordFields& one, const RecordFields& other) {
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](const RecordField& a, const RecordField& b) {
                          return a.Name == b.Name && a.Offset == b.Offset && a.Size == b.Size;
                      });
}

} // namespace

QString ChangeLines::Line::Text() const {
    const QString subject = Subject.isEmpty() ? QString() : Subject + QStringLiteral(": ");
    return subject + Words + (YesNo ? QStringLiteral(": ") : QStringLiteral(" ")) + Before + Arrow +
           After;
}

QString ChangeLines::Line::Name() const {
    return Subject.isEmpty() ? Words : QStringLiteral("%1 of %2").arg(Words, Subject);
}

std::vector<ChangeLines::Line> ChangeLines::Of(const std::vector<FieldChange>& changes,
                                               const FieldLeaves& after, const Words& words) {
    const QHash<QString, QString> names = CharacterNames(after);
    std::vector<Line> lines;
    QHash<QString, size_t> said; // a line's text: its place in lines
    for (const FieldChange& change : changes) {
        const QString named = words(*change.Leaf);
        Line line{SubjectOf(change.Path, names),
                  named.isEmpty() ? change.Path : named,
                  ValueText(change.Before),
                  ValueText(change.After),
                  change.Before.isBool() || change.After.isBool(),
                  {change.Path}};
        const QString text = line.Text();
        if (const auto same = said.constFind(text); same != said.cend()) {
            lines[*same].Paths << change.Path;
            continue;
        }
        said.insert(text, lines.size());
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ChangeLines::Line> ChangeLines::Between(SavedGameFile& before, SavedGameFile& after,
                                                    const Words& words) {
    const RecordFields beforeFields = before.Fields();
    const RecordFields afterFields = after.Fields();
    const FieldLeaves afterLeaves = LeavesOf(afterFields);
    if (!SameShape(beforeFields, afterFields))
        return Of(DiffLeaves(LeavesOf(beforeFields), afterLeaves), afterLeaves, words);
    // A field whose bytes are the same holds no change: only the others are read as values,
    // which is most of the work.
    const QByteArray beforeBytes = before.Bytes();
    const QByteArray afterBytes = after.Bytes();
    RecordFields changedBefore, changedAfter;
    for (size_t i = 0; i < afterFields.size(); ++i) {
        const RecordField& field = afterFields[i];
        if (field.DiffersBetween(beforeBytes, afterBytes)) {
            changedBefore.push_back(beforeFields[i]);
            changedAfter.push_back(field);
        }
    }
    const FieldLeaves beforeChanged = LeavesOf(changedBefore);
    const FieldLeaves afterChanged = LeavesOf(changedAfter);
    return Of(DiffLeaves(beforeChanged, afterChanged), afterLeaves, words);
}

QStringList ChangeLines::Warnings(const GameLimits& limits, const FieldLeaves& leaves,
                                  const Words& words) {
    const QHash<QString, QString> names = CharacterNames(leaves);
    QStringList lines;
    for (const LimitWarning& warning : CheckLimits(limits, leaves)) {
        const QString& path = warning.Leaf->Path;
        QString subject = SubjectOf(path, names);
        // A name the warning is about may not read well: the character is named by number.
        if (path.endsWith(QLatin1String(".name")))
            subject = QStringLiteral("Character %1").arg(path.section('.', 1, 1).toInt() + 1);
        const QString named = words(*warning.Leaf);
        const QString field = named.isEmpty() ? path : named;
        const QString what =
            subject.isEmpty() ? field : QStringLiteral("%1's %2").arg(subject, field);
        const QString line =
            QStringLiteral("%1: %2 %3").arg(warning.Consequence, what, warning.Problem);
        if (!lines.contains(line))
            lines << line;
    }
    return lines;
}
