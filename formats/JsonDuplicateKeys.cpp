#include "formats/JsonDuplicateKeys.h"

#include <QSet>

namespace JsonDuplicateKeys {

namespace {

// An object or array open around the place the scan has reached.
struct Level {
    bool IsObject = false;
    bool ExpectsKey = false; // an object after "{" or ","
    QString Key;             // an object: the key whose value comes now
    int Index = 0;           // an array: the element that comes now
    QSet<QString> Keys;
    QSet<QString> Reported;
};

// Where the string opened at from ends (its closing quote), and whether it holds an escape.
struct StringSpan {
    qsizetype End = 0;
    bool Escaped = false;
};

StringSpan SpanOf(const QByteArray& json, qsizetype from) {
    StringSpan span{from + 1};
    for (; span.End < json.size() && json[span.End] != '"'; ++span.End)
        if (json[span.End] == '\\') {
            span.Escaped = true;
            ++span.End;
        }
    return span;
}

// A string's text with its escapes undone, as QJsonDocument reads it: "\u0061" is "a".
QString Unescaped(const QByteArray& json, qsizetype from, qsizetype end) {
    QString text;
    qsizetype run = from;
    for (qsizetype at = from; at < end; ++at) {
        if (json[at] != '\\')
            continue;
        text += QString::fromUtf8(json.constData() + run, at - run);
        const char escaped = json[++at];
        switch (escaped) {
        case 'b':
            text += QChar('\b');
            break;
        case 'f':
            text += QChar('\f');
            break;
        case 'n':
            text += QChar('\n');
            break;
        case 'r':
            text += QChar('\r');
            break;
        case 't':
            text += QChar('\t');
            break;
        case 'u':
            text += QChar(json.mid(at + 1, 4).toUShort(nullptr, 16));
            at += 4;
            break;
        default: // '"', '\\' or '/'
            text += QLatin1Char(escaped);
        }
        run = at + 1;
    }
    return text + QString::fromUtf8(json.constData() + run, end - run);
}

QStringList PathTo(const std::vector<Level>& levels, const QString& key) {
    QStringList path;
    for (const Level& level : levels)
        if (&level != &levels.back())
            path << (level.IsObject ? level.Key : QString::number(level.Index));
    return path << key;
}

} // namespace

std::vector<QStringList> Find(const QByteArray& json) {
    std::vector<QStringList> found;
    std::vector<Level> levels;
    for (qsizetype at = 0; at < json.size(); ++at) {
        switch (json[at]) {
        case '{':
        case '[': {
            const bool object = json[at] == '{';
            levels.push_back({object, object}); // an object starts with a key
            break;
        }
        case '}':
        case ']':
            if (!levels.empty())
                levels.pop_back();
            break;
        case ',':
            if (levels.empty())
                break;
            if (levels.back().IsObject)
                levels.back().ExpectsKey = true;
            else
                ++levels.back().Index;
            break;
        case '"': {
            const StringSpan span = SpanOf(json, at);
            if (!levels.empty() && levels.back().ExpectsKey) {
                Level& level = levels.back();
                level.ExpectsKey = false;
                const QString key =
                    span.Escaped ? Unescaped(json, at + 1, span.End)
                                 : QString::fromUtf8(json.constData() + at + 1, span.End - at - 1);
                if (level.Keys.contains(key) && !level.Reported.contains(key)) {
                    level.Reported.insert(key);
                    found.push_back(PathTo(levels, key));
                }
                level.Keys.insert(key);
                level.Key = key;
            }
            at = span.End;
            break;
        }
        default: // blanks, ':', numbers, true, false, null
            break;
        }
    }
    return found;
}

} // namespace JsonDuplicateKeys
