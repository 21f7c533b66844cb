#pragma once

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

// Gives a file a write time of its own, whole seconds away from any other, so a test can
// play someone else changing it.
inline void SetWriteTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

inline void SetWriteTime(const QString& path, qint64 secondsSinceEpoch) {
    SetWriteTime(path, QDateTime::fromSecsSinceEpoch(secondsSinceEpoch));
}
