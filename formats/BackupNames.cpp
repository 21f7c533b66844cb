#include "formats/BackupNames.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QTimeZone>

#include <algorithm>

namespace {

constexpr qsizetype LongestName = 255;
// Earlier versions cut each part of a folder's name to this many UTF-16 units; a name that
// fitted the file system then keeps its folder now.
constexpr qsizetype EarlierPartLength = 100;

// No colons, which some file systems refuse.
const QString StampFormat = QStringLiteral("yyyy-MM-dd HH-mm-ss.zzz");
const QString EarlierFormat = QStringLiteral("yyyy-MM-dd'T'HH-mm-ss.zzz'Z'");

// UTF-8 bytes, as Linux counts against its limit, are never fewer than the UTF-16 units Windows
// counts: a name that fits one fits both, also under Wine, which keeps Windows' names on
// Linux's file systems.
qsizetype EncodedLength(const QString& name) {
    return name.toUtf8().size();
}

qsizetype Utf16Length(const QString& text) {
    return text.size();
}

// The longest start of text that measures at most budget, ending between two characters as
// the reader sees them (never inside a surrogate pair or before a combining accent).
QString Fit(const QString& text, qsizetype budget, qsizetype (*measure)(const QString&)) {
    if (measure(text) <= budget)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype next = characters.toNextBoundary();
         next > 0 && measure(text.left(next)) <= budget; next = characters.toNextBoundary())
        end = next;
    return text.left(end);
}

QString Fit(const QString& text, qsizetype budget) {
    return Fit(text, budget, EncodedLength);
}

QDateTime AsUtc(const QDateTime& parsed) {
    return parsed.isValid() ? QDateTime(parsed.date(), parsed.time(), QTimeZone::utc())
                            : QDateTime();
}

} // namespace

QString BackupNames::HistoryName(const QString& fileName, const QString& folderName,
                                 const QString& digest) {
    const QString file = Fit(fileName, EarlierPartLength, Utf16Length);
    const QString folder = Fit(folderName, EarlierPartLength, Utf16Length);
    // Half the room each; a part that needs less leaves the rest to the other.
    const qsizetype room = LongestName - EncodedLength(QStringLiteral(" in  ") + digest);
    const QString fileFitted = Fit(file, std::max(room / 2, room - EncodedLength(folder)));
    const QString folderFitted = Fit(folder, room - EncodedLength(fileFitted));
    return QStringLiteral("%1 in %2 %3").arg(fileFitted, folderFitted, digest);
}

QString BackupNames::EarlierHistoryName(const QString& fileName, const QString& folderName,
                                        const QString& digest) {
    return QStringLiteral("%1 in %2 %3")
        .arg(fileName.left(EarlierPartLength), folderName.left(EarlierPartLength), digest);
}

QString BackupNames::CopyName(const QString& fileName, const QDateTime& taken) {
    const qsizetype dot = fileName.lastIndexOf('.');
    const QString base = dot < 0 ? fileName : fileName.left(dot);
    // The extension stays whole, however long the rest (up to half a name): it tells the kind.
    const QString extension = dot < 0 ? QString() : Fit(fileName.mid(dot), LongestName / 2);
    const QString stamp = taken.toUTC().toString(StampFormat) + QStringLiteral(" UTC") + extension;
    const QString start = Fit(base, LongestName - EncodedLength(' ' + stamp));
    return start.isEmpty() ? stamp : start + ' ' + stamp;
}

QDateTime BackupNames::TakenFromCopyName(const QString& name) {
    // A name may hold any character a file system takes, line breaks too.
    static const QRegularExpression copy(
        QStringLiteral(R"(\A(?:.* )?(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.\d{3}) UTC(?:\.[^.]*)?\z)"),
        QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch match = copy.match(name); match.hasMatch())
        return AsUtc(QDateTime::fromString(match.captured(1), StampFormat));
    return AsUtc(QDateTime::fromString(name, EarlierFormat));
}
