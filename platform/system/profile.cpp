#include "profile.h"

#include "profile_text.h"
#include "windows_directory.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, so that a failed close is seen: some file systems report
    // write errors only here.
    bool Close()
    {
        int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }

private:
    int fd_;
};

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links at the file's own name, so that the link stays and
// its target is replaced. A dangling link yields the file it would create.
std::optional<std::string> FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return errno == EINVAL || errno == ENOENT ? std::optional(path) : std::nullopt;
        if (length == sizeof target)
            return std::nullopt;
        std::string next(target, static_cast<size_t>(length));
        path = next.starts_with('/') ? next : DirectoryOf(path) + "/" + next;
    }
    return std::nullopt;
}

struct OldFile
{
    std::string content;
    mode_t mode;
};

std::optional<OldFile> ReadOld(const std::string& path)
{
    FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno != ENOENT)
            return std::nullopt;
        mode_t mask = umask(0);
        umask(mask);
        return OldFile{"", static_cast<mode_t>(0666 & ~mask)};
    }
    struct stat status;
    if (fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // One byte more than the file holds, so that the end is seen without
    // growing the buffer; it grows only if the file does meanwhile.
    OldFile old{std::string(static_cast<size_t>(status.st_size) + 1, '\0'), status.st_mode & 07777};
    size_t filled = 0;
    for (;;) {
        if (filled == old.content.size())
            old.content.resize(old.content.size() * 2);
        ssize_t got = read(fd.get(), old.content.data() + filled, old.content.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    old.content.resize(filled);
    return old;
}

// Writes the old text with the edit made, straight from the old bytes.
bool WriteEdited(int fd, const std::string& old, const profile_text::Edit& edit)
{
    iovec parts[3] = {{const_cast<char*>(old.data()), edit.at},
                      {const_cast<char*>(edit.insert.data()), edit.insert.size()},
                      {const_cast<char*>(old.data()) + edit.at + edit.erase, old.size() - edit.at - edit.erase}};
    iovec* next = parts;
    int left = 3;
    auto skipWritten = [&](size_t done) {
        for (; left > 0 && done >= next->iov_len; ++next, --left)
            done -= next->iov_len;
        if (left > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    };
    skipWritten(0);
    while (left > 0) {
        ssize_t put = writev(fd, next, left);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        skipWritten(static_cast<size_t>(put));
    }
    return true;
}

std::string TemporaryPrefix(const std::string& path)
{
    return "." + BaseNameOf(path) + ".";
}

// A writer killed between making its temporary file and renaming it leaves
// the file behind. Writers make one only while they hold the lock, so under
// the lock every such file is stale.
void RemoveStaleTemporaries(const std::string& path, int directoryFd)
{
    const std::string prefix = TemporaryPrefix(path);
    int fd = dup(directoryFd);
    DIR* dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return;
    }
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix))
            unlinkat(directoryFd, entry->d_name, 0);
    }
    closedir(dir);
}

bool ReplaceAtomically(const std::string& path, const std::string& old, const profile_text::Edit& edit,
                       mode_t mode, int directoryFd)
{
    RemoveStaleTemporaries(path, directoryFd);
    std::string temporary = DirectoryOf(path) + "/" + TemporaryPrefix(path) + "XXXXXX";
    FileDescriptor fd(mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid())
        return false;
    bool done = WriteEdited(fd.get(), old, edit) && fchmod(fd.get(), mode) == 0 &&
                fsync(fd.get()) == 0 && fd.Close() && rename(temporary.c_str(), path.c_str()) == 0;
    if (!done) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename is durable once the directory is flushed; the new content is
    // in place either way, so a failure here is not a failed write.
    fsync(directoryFd);
    return true;
}

}  // namespace

bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& fileName)
{
    if (!profile_text::IsWritable(section, key, value))
        return false;
    std::optional<std::string> named = windows_directory::Resolve(fileName);
    if (!named)
        return false;
    std::optional<std::string> path = FollowLinks(*named);
    if (!path)
        return false;

    // The lock is on the folder, not the file: the file is replaced by
    // rename, so a lock on it would guard an inode that is about to go.
    FileDescriptor directory(open(DirectoryOf(*path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid())
        return false;
    while (flock(directory.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return false;

    std::optional<OldFile> old = ReadOld(*path);
    if (!old)
        return false;
    const profile_text::Edit edit = profile_text::KeyEdit(old->content, section, key, value);
    if (edit.ChangesNothing(old->content))
        return true;
    return ReplaceAtomically(*path, old->content, edit, old->mode, directory.get());
}
