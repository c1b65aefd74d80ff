#include "profile/file_copy.h"

#include "retry_interrupted.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using outcome::Failure;
using outcome::Refusal;
using outcome::Result;

namespace file_copy {
namespace {

constexpr size_t kKernelPiece = 64 << 20;
constexpr size_t kBufferPiece = 64 << 10;
constexpr std::string_view kAccessAcl = "system.posix_acl_access";

// The old file ended before the bytes that it had when it was read.
Failure Shrank()
{
    return Failure::Refused(Refusal::ChangedMeanwhile, EAGAIN);
}

// Through a buffer, for file systems that cannot copy between two files.
Result<void> ThroughBuffer(int from, off_t begin, off_t end, int to, off_t at)
{
    std::vector<char> buffer(kBufferPiece);
    while (begin < end) {
        const ssize_t got = pread(from, buffer.data(), std::min<off_t>(end - begin, buffer.size()), begin);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure::OfErrno();
        if (got == 0)
            return Shrank();
        if (Result<void> written = Bytes(to, buffer.data(), static_cast<size_t>(got), at); !written)
            return written;
        begin += got;
        at += got;
    }
    return {};
}

Result<void> Data(int from, off_t begin, off_t end, int to, off_t at)
{
    while (begin < end) {
        const ssize_t copied =
            copy_file_range(from, &begin, to, &at, std::min<off_t>(end - begin, kKernelPiece), 0);
        if (copied > 0)
            continue;
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0 && (errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS))
            return ThroughBuffer(from, begin, end, to, at);
        return copied < 0 ? Failure::OfErrno() : Shrank();
    }
    return {};
}

// The names of the file's extended attributes; empty where the file system
// keeps none, nullopt when they cannot be read.
std::optional<std::vector<char>> AttributeNames(int fd)
{
    for (;;) {
        const ssize_t size = RetryInterrupted([&] { return flistxattr(fd, nullptr, 0); });
        if (size < 0 && errno == ENOTSUP)
            return std::vector<char>();
        if (size < 0)
            return std::nullopt;
        std::vector<char> names(static_cast<size_t>(size));
        const ssize_t got = RetryInterrupted([&] { return flistxattr(fd, names.data(), names.size()); });
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            return names;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// The attribute's value; nullopt when the file has none of that name or it
// cannot be read.
std::optional<std::vector<char>> AttributeValue(int fd, const char* name)
{
    for (;;) {
        const ssize_t size = RetryInterrupted([&] { return fgetxattr(fd, name, nullptr, 0); });
        if (size < 0)
            return std::nullopt;
        std::vector<char> value(static_cast<size_t>(size));
        const ssize_t got = RetryInterrupted([&] { return fgetxattr(fd, name, value.data(), value.size()); });
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// A value that the new file already has (a security label the folder gives
// every file) needs no right to set it.
Result<void> CopyAttribute(int from, const char* name, int to)
{
    const std::optional<std::vector<char>> value = AttributeValue(from, name);
    if (!value && errno == ENODATA)
        return {};  // removed meanwhile
    if (!value)
        return Failure::OfErrno();
    if (AttributeValue(to, name) == value)
        return {};
    if (RetryInterrupted([&] { return fsetxattr(to, name, value->data(), value->size(), 0); }) != 0)
        return Failure::OfErrno();
    return {};
}

}  // namespace

Result<void> Range(int from, off_t begin, off_t end, int to, off_t at)
{
    while (begin < end) {
        off_t data = lseek(from, begin, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            return {};  // only a hole is left
        if (data < 0)
            data = begin;  // no hole information: all of it is data
        if (data >= end)
            return {};
        off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0 || hole > end)
            hole = end;
        if (Result<void> copied = Data(from, data, hole, to, at + (data - begin)); !copied)
            return copied;
        at += hole - begin;
        begin = hole;
    }
    return {};
}

Result<void> Bytes(int to, const char* data, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t put = pwrite(to, data, size, at);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return Failure::OfErrno();
        if (put == 0)
            return Failure::Of(ENOSPC);
        data += put;
        size -= static_cast<size_t>(put);
        at += put;
    }
    return {};
}

Result<void> Attributes(int from, const struct stat& status, int to)
{
    // Owner first: a change of owner clears the set-ID bits that the mode
    // then puts back.
    struct stat now;
    if (RetryInterrupted([&] { return fstat(to, &now); }) != 0)
        return Failure::OfErrno();
    if ((now.st_uid != status.st_uid || now.st_gid != status.st_gid) &&
        RetryInterrupted([&] { return fchown(to, status.st_uid, status.st_gid); }) != 0)
        return Failure::OfErrno();
    const std::optional<std::vector<char>> names = AttributeNames(from);
    if (!names)
        return Failure::OfErrno();
    bool accessAcl = false;
    for (size_t at = 0; at < names->size(); at += std::string_view(names->data() + at).size() + 1) {
        const char* name = names->data() + at;
        accessAcl |= name == kAccessAcl;
        if (Result<void> copied = CopyAttribute(from, name, to); !copied)
            return copied;
    }
    // The new file took the folder's default ACL; the old file had none.
    if (!accessAcl && RetryInterrupted([&] { return fremovexattr(to, kAccessAcl.data()); }) != 0 &&
        errno != ENODATA && errno != ENOTSUP)
        return Failure::OfErrno();
    // A mode the caller may not give (a set-group-ID bit for a group it is
    // not in) is dropped without an error: only the result tells.
    const mode_t mode = status.st_mode & 07777;
    if (RetryInterrupted([&] { return fchmod(to, mode); }) != 0 ||
        RetryInterrupted([&] { return fstat(to, &now); }) != 0)
        return Failure::OfErrno();
    if ((now.st_mode & 07777) != mode || now.st_uid != status.st_uid || now.st_gid != status.st_gid)
        return Failure::Refused(Refusal::AttributesNotKept, EPERM);
    return {};
}

}  // namespace file_copy
