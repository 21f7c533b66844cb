#include "commands/Console.h"

#include "formats/UnreadableName.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#else
#include <fcntl.h>
#include <io.h>
#endif

namespace Console {

namespace {

bool inputClosed = false;
bool outputClosed = false;
int outputError = 0; // the error number of the first write to standard output that failed

// The C library's words for an error number; Qt's qt_error_string takes a number on Windows
// for one of the system's own codes.
QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::generic_category().message(error).c_str());
}

void Write(const QByteArray& bytes) {
    // Once a write failed the rest is dropped: one message says it all.
    if (outputError != 0 || bytes.isEmpty())
        return;
    if (outputClosed) {
        outputError = EBADF;
        return;
    }
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()))
        outputError = errno != 0 ? errno : EIO;
}

} // namespace

void Start() {
#ifdef Q_OS_UNIX
    // A closed pipe then fails the write with EPIPE, which is reported, instead of ending the
    // program without a word and with no useful status.
    std::signal(SIGPIPE, SIG_IGN);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Held on the null device: a file the command opens would otherwise take the stream's
        // number, and a saved game could receive its output.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != stream) {
            ::dup2(null, stream);
            ::close(null);
        }
        inputClosed = inputClosed || stream == STDIN_FILENO;
        outputClosed = outputClosed || stream == STDOUT_FILENO;
    }
#else
    // JSON is read as it was written, line ends and all; a program started without standard
    // input has none to set.
    if (_fileno(stdin) >= 0)
        _setmode(_fileno(stdin), _O_BINARY);
#endif
}

void Out(const QString& line) {
    Write((line + '\n').toLocal8Bit());
}

void OutBytes(const QByteArray& bytes) {
    Write(bytes);
}

void Err(const QString& line) {
    std::fputs(("tarnwick: " + line + '\n').toLocal8Bit().constData(), stderr);
}

void ErrAbout(const QString& path, const QString& line) {
    const QString unreadable = UnreadableNameProblem(path);
    Err(unreadable.isEmpty() ? line : unreadable);
}

bool ReadIn(qsizetype limit, QByteArray& bytes, QString& reason) {
    if (inputClosed) {
        reason = ErrorText(EBADF);
        return false;
    }
    // A pipe gives what its writer has written so far: read on to the end.
    QByteArray read;
    char piece[64 * 1024];
    for (;;) {
        errno = 0;
        const size_t got = std::fread(piece, 1, sizeof piece, stdin);
        read.append(piece, qsizetype(got));
        if (read.size() > limit) {
            reason = QStringLiteral("has more than %1 bytes").arg(limit);
            return false;
        }
        if (std::ferror(stdin)) {
            reason = ErrorText(errno != 0 ? errno : EIO);
            return false;
        }
        if (std::feof(stdin))
            break;
    }
    bytes = std::move(read);
    return true;
}

bool Finish() {
    errno = 0;
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
    if (std::ferror(stdout) && outputError == 0)
        outputError = EIO;
    // Some systems tell of a failed write only when the file is closed (NFS, a quota).
    errno = 0;
    if (std::fclose(stdout) != 0 && outputError == 0)
        outputError = errno != 0 ? errno : EIO;
    if (outputError == 0)
        return true;
    Err(QStringLiteral("standard output cannot be written (%1)").arg(ErrorText(outputError)));
    return false;
}

} // namespace Console
