#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// A named pipe where a file is looked for, which a read would wait on for ever: at path itself
// on POSIX systems; on Windows, which keeps its pipes in a namespace of their own apart from
// every folder, the pipe of path's file name there (it need not exist to be refused). Empty
// when no pipe could be made.
inline QString NamedPipeAt(const QString& path) {
#ifdef Q_OS_WIN
    return R"(\\.\pipe\)" + QFileInfo(path).fileName();
#else
    if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0) {
        ADD_FAILURE() << "no named pipe at " << qPrintable(path);
        return {};
    }
    return path;
#endif
}
