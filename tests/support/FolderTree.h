#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A folder tree made for one test: files written by relative path, folders made on the way.
class FolderTree {
public:
    QString Path(const QString& relative) const { return QDir::cleanPath(Root.filePath(relative)); }
    QString Folder(const QString& relative) const {
        QDir().mkpath(Path(relative));
        return Path(relative);
    }
    QString Put(const QString& relative, const QByteArray& bytes = "saved") const {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(bytes);
        return path;
    }

private:
    QTemporaryDir Root;
};
