#include "formats/FileIdentity.h"

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_UNIX
using Attributes = QList<QPair<QByteArray, QByteArray>>;

// The names a listxattr call fills in, one after another, each ending in a zero byte.
template <class List> std::optional<QList<QByteArray>> AttributeNames(List list) {
    QByteArray names;
    for (;;) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(QList<QByteArray>{}) : std::nullopt;
        names.resize(size);
        const ssize_t got = list(names.data(), size_t(size));
        if (got >= 0) {
            names.truncate(got);
            break;
        }
        if (errno != ERANGE) // grew in between: ask again
            return std::nullopt;
    }
    QList<QByteArray> split = names.split('\0');
    split.removeAll(QByteArray());
    return split;
}

template <class Get> std::optional<QByteArray> AttributeValue(Get get) {
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(size, '\0');
        const ssize_t got = get(value.data(), size_t(size));
        if (got >= 0)
            return value.left(got);
        if (errno != ERANGE)
            return std::nullopt;
    }
}

std::optional<Attributes> AttributesOf(int handle) {
    const auto names =
        AttributeNames([&](char* list, size_t size) { return ::flistxattr(handle, list, size); });
    if (!names)
        return std::nullopt;
    Attributes attributes;
    for (const QByteArray& name : *names) {
        const auto value = AttributeValue([&](void* buffer, size_t size) {
            return ::fgetxattr(handle, name.constData(), buffer, size);
        });
        if (!value)
            return std::nullopt;
        attributes.append({name, *value});
    }
    return attributes;
}

// The new file gets exactly the old one's attributes, and none it was born with besides (a
// folder's default ACL, say).
bool CopyAttributes(int handle, const Attributes& wanted) {
    const auto present =
        AttributeNames([&](char* list, size_t size) { return ::flistxattr(handle, list, size); });
    if (!present)
        return false;
    for (const QByteArray& name : *present) {
        const bool kept = std::any_of(wanted.begin(), wanted.end(), [&](const auto& attribute) {
            return attribute.first == name;
        });
        if (!kept && ::fremovexattr(handle, name.constData()) != 0)
            return false;
    }
    for (const auto& [name, value] : wanted) {
        const auto current = AttributeValue([&](void* buffer, size_t size) {
            return ::fgetxattr(handle, name.constData(), buffer, size);
        });
        // A label the system gave the new file already may be one the user cannot set.
        if (current == value)
            continue;
        if (::fsetxattr(handle, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}
#endif

} // namespace

#ifdef Q_OS_UNIX
std::optional<FileIdentity> FileIdentity::Of(Handle file, QString& reason) {
    FileIdentity identity;
    if (::fstat(file, &identity.Status) != 0) {
        reason = qt_error_string(errno);
        return std::nullopt;
    }
    identity.Links = identity.Status.st_nlink;
    // Attributes the user may not read are attributes a new file would lose; and a user
    // without privileges never sees them all (trusted.* is hidden from them), so only a
    // privileged one may make a new file stand for the old.
    if (::geteuid() == 0)
        identity.Attributes = AttributesOf(file);
    return identity;
}

bool FileIdentity::CanBeRecreated() const {
    return Links == 1 && Attributes.has_value();
}

bool FileIdentity::GiveTo(Handle handle) const {
    // Owner and group first: changing them clears the set-id bits the mode then restores.
    if (::fchown(handle, Status.st_uid, Status.st_gid) != 0 ||
        !CopyAttributes(handle, *Attributes) || ::fchmod(handle, Status.st_mode & 07777) != 0)
        return false;
    // The system drops a set-group-id bit it will not grant rather than refuse it.
    struct stat given {};
    return ::fstat(handle, &given) == 0 && given.st_uid == Status.st_uid &&
           given.st_gid == Status.st_gid && (given.st_mode & 07777) == (Status.st_mode & 07777);
}
#else
std::optional<FileIdentity> FileIdentity::Of(Handle file, QString& reason) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) {
        reason = qt_error_string(int(::GetLastError()));
        return std::nullopt;
    }
    FileIdentity identity;
    identity.Links = information.nNumberOfLinks;
    identity.Marks = information.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return identity;
}

bool FileIdentity::CanBeRecreated() const {
    return Links == 1;
}

// Being new, the file is marked for the next backup, as any file written is.
bool FileIdentity::GiveTo(Handle file) const {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = Marks | FILE_ATTRIBUTE_ARCHIVE;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
}
#endif
