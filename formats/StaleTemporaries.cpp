#include "formats/StaleTemporaries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A save writes a few kilobytes and syncs them once; an hour is far beyond that even on a
// network file system that stalls, and beyond the clock difference between such a file
// system's server and this machine, so another program's save still under way is never hit.
constexpr qint64 StaleAfterSeconds = 60 * 60;

} // namespace

void RemoveStaleTemporaries(const QString& folder) {
    // QTemporaryFile puts six letters or digits in place of the X's.
    const QString prefix = QString(TemporaryNameTemplate).chopped(6);
    static const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(prefix) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-StaleAfterSeconds);
    const QFileInfoList candidates =
        QDir(folder).entryInfoList({prefix + '*'}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& candidate : candidates) {
        if (ours.match(candidate.fileName()).hasMatch() && candidate.isFile() &&
            !candidate.isSymLink() && candidate.lastModified().toUTC() < staleBefore)
            QFile::remove(candidate.filePath());
    }
}
