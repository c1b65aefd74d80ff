#include "profile_copy.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace profile_copy {
namespace {

constexpr size_t kKernelPiece = 64 << 20;
constexpr size_t kBufferPiece = 64 << 10;
constexpr std::string_view kAccessAcl = "system.posix_acl_access";

// Through a buffer, for file systems that cannot copy between two files.
bool ThroughBuffer(int from, off_t begin, off_t end, int to, off_t at)
{
    std::vector<char> buffer(kBufferPiece);
    while (begin < end) {
        const ssize_t got = pread(from, buffer.data(), std::min<off_t>(end - begin, buffer.size()), begin);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !Bytes(to, buffer.data(), static_cast<size_t>(got), at))
            return false;
        begin += got;
        at += got;
    }
    return true;
}

bool Data(int from, off_t begin, off_t end, int to, off_t at)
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
        return false;  // an error, or the file shrank under us
    }
    return true;
}

std::vector<char> AttributeNames(int fd)
{
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size <= 0)
            return {};
        std::vector<char> names(static_cast<size_t>(size));
        const ssize_t got = flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            return names;
        }
        if (errno != ERANGE)
            return {};
    }
}

void CopyAttribute(int from, const char* name, int to)
{
    for (;;) {
        const ssize_t size = fgetxattr(from, name, nullptr, 0);
        if (size < 0)
            return;
        std::vector<char> value(static_cast<size_t>(size));
        const ssize_t got = fgetxattr(from, name, value.data(), value.size());
        if (got >= 0) {
            fsetxattr(to, name, value.data(), static_cast<size_t>(got), 0);
            return;
        }
        if (errno != ERANGE)
            return;
    }
}

}  // namespace

bool Range(int from, off_t begin, off_t end, int to, off_t at)
{
    while (begin < end) {
        off_t data = lseek(from, begin, SEEK_DATA);
        if (data < 0 && errno == ENXIO)
            return true;  // only a hole is left
        if (data < 0)
            data = begin;  // no hole information: all of it is data
        if (data >= end)
            return true;
        off_t hole = lseek(from, data, SEEK_HOLE);
        if (hole < 0 || hole > end)
            hole = end;
        if (!Data(from, data, hole, to, at + (data - begin)))
            return false;
        at += hole - begin;
        begin = hole;
    }
    return true;
}

bool Bytes(int to, const char* data, size_t size, off_t at)
{
    while (size > 0) {
        const ssize_t put = pwrite(to, data, size, at);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= static_cast<size_t>(put);
        at += put;
    }
    return true;
}

void Attributes(int from, const struct stat& status, int to)
{
    // Owner first: a change of owner clears the set-ID bits that the mode
    // then puts back. Someone else's file keeps at least its group where
    // the caller is a member of it.
    if (fchown(to, status.st_uid, status.st_gid) != 0 && fchown(to, static_cast<uid_t>(-1), status.st_gid) != 0) {
        // Left as the caller's: it may set neither.
    }
    const std::vector<char> names = AttributeNames(from);
    bool accessAcl = false;
    for (size_t at = 0; at < names.size(); at += std::string_view(names.data() + at).size() + 1) {
        const char* name = names.data() + at;
        accessAcl |= name == kAccessAcl;
        CopyAttribute(from, name, to);
    }
    // The new file took the folder's default ACL; the old file had none.
    if (!accessAcl)
        fremovexattr(to, kAccessAcl.data());
    fchmod(to, status.st_mode & 07777);
}

}  // namespace profile_copy
