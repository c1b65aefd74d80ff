#include "profile.h"

#include "profile_copy.h"
#include "profile_file_descriptor.h"
#include "profile_lock.h"
#include "profile_text.h"
#include "windows_directory.h"

#include <cerrno>
#include <climits>
#include <exception>
#include <fcntl.h>
#include <linux/magic.h>
#include <optional>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kReadPiece = 256 << 10;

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
// A link in /proc (/dev/stdout, /proc/self/fd/1) names an open file of some
// process, not a place for the record, and is refused.
std::optional<std::string> FollowLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return errno == EINVAL || errno == ENOENT ? std::optional(path) : std::nullopt;
        struct statfs fileSystem;
        if (length == sizeof target || statfs(DirectoryOf(path).c_str(), &fileSystem) != 0 ||
            fileSystem.f_type == PROC_SUPER_MAGIC)
            return std::nullopt;
        std::string next(target, static_cast<size_t>(length));
        path = next.starts_with('/') ? next : DirectoryOf(path) + "/" + next;
    }
    return std::nullopt;
}

struct OldFile
{
    FileDescriptor fd;  // not valid when there is no file yet
    struct stat status = {};
};

// Only a regular file that the caller may write is rewritten: anything else
// is refused before an open that could block (a FIFO) or answer (a device).
// A file with no write bit at all is read-only, for root too.
std::optional<OldFile> OpenOld(int folder, const std::string& name)
{
    OldFile old;
    struct stat named;
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::optional(std::move(old)) : std::nullopt;
    if (!S_ISREG(named.st_mode) || (named.st_mode & 0222) == 0)
        return std::nullopt;
    old.fd = FileDescriptor(openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!old.fd.valid() || fstat(old.fd.get(), &old.status) != 0 || !S_ISREG(old.status.st_mode))
        return std::nullopt;
    return old;
}

// Reads no further than the edit needs, in pieces of bounded size.
std::optional<profile_text::Edit> FindEdit(const OldFile& old, const std::string& section, const std::string& key,
                                           const std::string& value)
{
    profile_text::KeyEditFinder finder(section, key, value);
    if (old.fd.valid()) {
        std::vector<char> buffer(kReadPiece);
        for (off_t at = 0;;) {
            const ssize_t got = pread(old.fd.get(), buffer.data(), buffer.size(), at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return std::nullopt;
            if (got == 0 || !finder.Feed({buffer.data(), static_cast<size_t>(got)}))
                break;
            at += got;
        }
    }
    return finder.Finish();
}

std::string TemporaryName(const std::string& name)
{
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != sizeof random)
        return {};
    std::string temporary = "." + name + ".new-";
    for (unsigned char byte : random)
        temporary += "0123456789abcdef"[byte >> 4], temporary += "0123456789abcdef"[byte & 15];
    return temporary;
}

// The new content's file: unnamed until it is complete where the file
// system allows (so a crash leaves nothing), else under a fresh name that
// the lock notes before it exists. Either way the name it finally gets is
// noted with its inode, so only this very file is ever removed.
class NewFile
{
public:
    NewFile(int folder, const std::string& name, RecordLock& lock) : folder_(folder), name_(name), lock_(lock) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile()
    {
        if (!temporary_.empty()) {
            unlinkat(folder_, temporary_.c_str(), 0);
            lock_.Clear();
        }
    }

    // A new file takes the kernel's umask from the mode asked; a replacement
    // starts private and gets the old file's mode at the end.
    bool Open(mode_t mode)
    {
        fd_ = FileDescriptor(openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (fd_.valid())
            return true;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
        for (int tries = 0; tries < 10; ++tries) {
            const std::string temporary = TemporaryName(name_);
            if (temporary.empty() || !lock_.Note(temporary, 0, 0))
                return false;
            fd_ = FileDescriptor(openat(folder_, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (fd_.valid()) {
                temporary_ = temporary;
                return NoteInode();
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int fd() const { return fd_.get(); }

    // Flushes the content and puts it in the old file's place.
    bool Replace()
    {
        if (fsync(fd_.get()) != 0 || (temporary_.empty() && !Link()))
            return false;
        if (renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0)
            return false;
        temporary_.clear();
        lock_.Clear();
        // The rename is durable once the folder is flushed; the new content
        // is in place either way, so a failure here is not a failed write.
        fsync(folder_);
        return true;
    }

private:
    bool NoteInode()
    {
        struct stat status;
        return fstat(fd_.get(), &status) == 0 && lock_.Note(temporary_, status.st_dev, status.st_ino);
    }

    // Names the unnamed file, just before the rename.
    bool Link()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
        for (int tries = 0; tries < 10; ++tries) {
            temporary_ = TemporaryName(name_);
            if (temporary_.empty() || !NoteInode()) {
                temporary_.clear();
                return false;
            }
            if (linkat(AT_FDCWD, self.c_str(), folder_, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0)
                return true;
            const bool taken = errno == EEXIST;
            temporary_.clear();
            if (!taken)
                return false;
        }
        return false;
    }

    int folder_;
    const std::string& name_;
    RecordLock& lock_;
    FileDescriptor fd_;
    std::string temporary_;  // the name it has in the folder, while it has one
};

bool Rewrite(int folder, const std::string& name, const OldFile& old, const profile_text::Edit& edit, RecordLock& lock)
{
    const off_t oldSize = old.fd.valid() ? old.status.st_size : 0;
    const off_t editEnd = static_cast<off_t>(edit.at + edit.erase);
    const off_t insertEnd = static_cast<off_t>(edit.at + edit.insert.size());
    if (editEnd > oldSize && old.fd.valid())
        return false;  // the file shrank while it was read
    NewFile replacement(folder, name, lock);
    if (!replacement.Open(old.fd.valid() ? 0600 : 0666))
        return false;
    const int to = replacement.fd();
    if (old.fd.valid() && !profile_copy::Range(old.fd.get(), 0, static_cast<off_t>(edit.at), to, 0))
        return false;
    if (!profile_copy::Bytes(to, edit.insert.data(), edit.insert.size(), static_cast<off_t>(edit.at)))
        return false;
    if (old.fd.valid() && !profile_copy::Range(old.fd.get(), editEnd, oldSize, to, insertEnd))
        return false;
    // A hole at the end has no bytes to copy, only a length.
    if (ftruncate(to, insertEnd + (oldSize - std::min(editEnd, oldSize))) != 0)
        return false;
    if (old.fd.valid())
        profile_copy::Attributes(old.fd.get(), old.status, to);
    return replacement.Replace();
}

// Writes the edit that makeEdit finds in the file as it is, under the lock.
template <typename MakeEdit>
bool Write(const std::string& fileName, MakeEdit makeEdit)
{
    std::optional<std::string> named = windows_directory::Resolve(fileName);
    if (!named)
        return false;
    std::optional<std::string> path = FollowLinks(*named);
    if (!path)
        return false;
    const std::string name = BaseNameOf(*path);
    FileDescriptor folder(open(DirectoryOf(*path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return false;

    std::optional<RecordLock> lock = RecordLock::Take(folder.get(), name);
    if (!lock)
        return false;
    lock->RemoveLeftover();
    std::optional<OldFile> old = OpenOld(folder.get(), name);
    if (!old)
        return false;
    std::optional<profile_text::Edit> edit = makeEdit(*old);
    if (!edit)
        return false;
    if (edit->changesNothing)
        return true;
    return Rewrite(folder.get(), name, *old, *edit, *lock);
}

// The whole file's replacement by what compose makes of its first bytes.
std::optional<profile_text::Edit> WholeFileEdit(const OldFile& old, size_t limit, const FileComposer& compose)
{
    std::string bytes;
    if (old.fd.valid()) {
        bytes.resize(std::min(static_cast<size_t>(old.status.st_size), limit) + 1);
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t piece = pread(old.fd.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
            if (piece < 0 && errno == EINTR)
                continue;
            if (piece < 0)
                return std::nullopt;
            if (piece == 0)
                break;
            got += static_cast<size_t>(piece);
        }
        bytes.resize(got);
    }
    std::optional<std::string> content = compose(bytes);
    if (!content)
        return profile_text::Edit{0, 0, "", true};
    return profile_text::Edit{0, old.fd.valid() ? static_cast<uint64_t>(old.status.st_size) : 0, std::move(*content),
                              false};
}

}  // namespace

bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& fileName)
{
    // A failure of any kind, running out of memory included, is a failed
    // write: the caller shows its own message for it.
    try {
        // A key set to the value it has is written all the same: the file is
        // then a new one, which tells a script that OK was pressed again in
        // the same folder.
        return profile_text::IsWritable(section, key, value) && Write(fileName, [&](const OldFile& old) {
                   std::optional<profile_text::Edit> edit = FindEdit(old, section, key, value);
                   if (edit)
                       edit->changesNothing = false;
                   return edit;
               });
    } catch (const std::exception&) {
        return false;
    }
}

bool ReplaceFileUnderLock(const std::string& path, size_t limit, const FileComposer& compose)
{
    try {
        return Write(path, [&](const OldFile& old) { return WholeFileEdit(old, limit, compose); });
    } catch (const std::exception&) {
        return false;
    }
}
