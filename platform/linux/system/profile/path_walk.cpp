#include "profile/path_walk.h"

#include "retry_interrupted.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

using outcome::Failure;
using outcome::Refusal;
using outcome::Result;

namespace {

constexpr int kMostLinks = 40;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Result<struct stat> StatusOf(int fd)
{
    struct stat status;
    if (RetryInterrupted([&] { return fstat(fd, &status); }) != 0)
        return Failure::OfErrno();
    return status;
}

// A file or folder of another user on a path that is one user's: the rules
// refuse a step that the system would allow.
Failure OtherUsers()
{
    return Failure::Refused(Refusal::OtherUsersFile, EACCES);
}

FileDescriptor OpenPath(int at, const char* name, int flags)
{
    return FileDescriptor(RetryInterrupted([&] { return openat(at, name, O_PATH | O_CLOEXEC | flags); }));
}

// One item of the walk: a name to take, or, once a link's target has been
// walked, the check that it led where the kernel's own following led.
struct Step
{
    std::string name;
    bool isCheck = false;
    std::optional<struct stat> kernelReached;  // nothing there when empty
};

class Walk
{
public:
    Walk(bool makeFolders, FileSystemIdentity& identity) : makeFolders_(makeFolders), identity_(identity) {}

    Result<ProfilePlace> Reach(const std::string& path)
    {
        const Failure noFileName = Failure::Refused(Refusal::NoFileName, EINVAL);
        if (path.empty() || path.ends_with('/') || path.ends_with("/.") || path == ".")
            return noFileName;
        if (Result<void> started = Start(path.starts_with('/') ? "/" : "."); !started)
            return started.failure();
        Push(path, todo_.end());
        while (!todo_.empty()) {
            Step step = std::move(todo_.front());
            todo_.pop_front();
            if (step.isCheck) {
                if (!step.kernelReached || !SameFile(*step.kernelReached, atStatus_))
                    return Failure::Refused(Refusal::LinkNotFollowed, EACCES);
                --pendingChecks_;
                continue;
            }
            const bool last = std::none_of(todo_.begin(), todo_.end(), [](const Step& s) { return !s.isCheck; });
            if (step.name == "..") {
                if (last)
                    return noFileName;
                if (Result<void> entered = Enter(OpenPath(at_.get(), "..", O_DIRECTORY)); !entered)
                    return entered.failure();
                continue;
            }
            FileDescriptor fd = OpenPath(at_.get(), step.name.c_str(), O_NOFOLLOW);
            if (!fd.valid() && errno == ENOENT) {
                if (last)
                    return Reached(step.name, std::nullopt);
                fd = MadeFolder(step.name);
            }
            if (!fd.valid())
                return Failure::OfErrno();
            Result<struct stat> status = StatusOf(fd.get());
            if (!status)
                return status.failure();
            Result<void> taken;
            if (S_ISLNK(status->st_mode))
                taken = Follow(fd, step.name, *status);
            else if (last)
                return Reached(step.name, *status);
            else if (!S_ISDIR(status->st_mode))
                return Failure::Of(ENOTDIR);
            else
                taken = Enter(std::move(fd));
            if (!taken)
                return taken.failure();
        }
        return noFileName;
    }

private:
    // The names of a path in front of `where`, "." and empty ones left out.
    void Push(std::string_view path, std::deque<Step>::iterator where)
    {
        std::deque<Step> names;
        for (size_t at = 0; at <= path.size();) {
            const size_t slash = std::min(path.find('/', at), path.size());
            const std::string_view name = path.substr(at, slash - at);
            if (!name.empty() && name != ".")
                names.push_back(Step{std::string(name), false, std::nullopt});
            at = slash + 1;
        }
        todo_.insert(where, names.begin(), names.end());
    }

    Result<void> Start(const char* from)
    {
        return Enter(OpenPath(AT_FDCWD, from, O_DIRECTORY));
    }

    // Whether the walk may step onto this folder or link (file: false) or
    // the file at its end (file: true).
    bool Admits(const struct stat& status, bool file) const
    {
        if (!owner_ || status.st_uid == *owner_)
            return true;
        return status.st_uid == 0 && !file && (S_ISDIR(status.st_mode) || S_ISLNK(status.st_mode));
    }

    // The first object of a user other than root makes the path theirs.
    Result<void> Take(const struct stat& status)
    {
        if (!Admits(status, false))
            return OtherUsers();
        if (owner_ || status.st_uid == 0)
            return {};
        owner_ = status.st_uid;
        if (!identity_.Become(status.st_uid, status.st_gid))
            return Failure::Refused(Refusal::CannotActAsOwner, EPERM);
        return {};
    }

    Result<void> Enter(FileDescriptor folder)
    {
        if (!folder.valid())
            return Failure::OfErrno();
        Result<struct stat> status = StatusOf(folder.get());
        if (!status)
            return status.failure();
        if (Result<void> taken = Take(*status); !taken)
            return taken;
        at_ = std::move(folder);
        atStatus_ = *status;
        return {};
    }

    // Only for the path itself: a link's target is where its owner put it.
    FileDescriptor MadeFolder(const std::string& name)
    {
        if (!makeFolders_ || pendingChecks_ > 0 ||
            (RetryInterrupted([&] { return mkdirat(at_.get(), name.c_str(), 0700); }) != 0 && errno != EEXIST))
            return FileDescriptor();
        return OpenPath(at_.get(), name.c_str(), O_NOFOLLOW);
    }

    Result<void> Follow(const FileDescriptor& link, const std::string& name, const struct stat& status)
    {
        struct statfs fileSystem;
        if (++links_ > kMostLinks)
            return Failure::Of(ELOOP);
        if (!Admits(status, false))
            return OtherUsers();
        if (RetryInterrupted([&] { return fstatfs(link.get(), &fileSystem); }) != 0)
            return Failure::OfErrno();
        if (fileSystem.f_type == PROC_SUPER_MAGIC)
            return Failure::Refused(Refusal::LinkIntoProc, EACCES);
        // The kernel follows it first, as the walk stands before the link,
        // so that what its own protections refuse stays refused.
        Step check{"", true, std::nullopt};
        FileDescriptor followed = OpenPath(at_.get(), name.c_str(), 0);
        if (!followed.valid() && errno != ENOENT)
            return Failure::OfErrno();
        if (followed.valid()) {
            Result<struct stat> reached = StatusOf(followed.get());
            if (!reached)
                return reached.failure();
            check.kernelReached = *reached;
        }
        char target[PATH_MAX];
        const ssize_t length =
            RetryInterrupted([&] { return readlinkat(link.get(), "", target, sizeof target); });
        if (length < 0)
            return Failure::OfErrno();
        if (length == 0 || length == sizeof target)
            return Failure::Of(ENAMETOOLONG);
        if (Result<void> taken = Take(status); !taken)
            return taken;
        const std::string_view text(target, static_cast<size_t>(length));
        todo_.push_front(std::move(check));
        ++pendingChecks_;
        Push(text, todo_.begin());
        return text.starts_with('/') ? Start("/") : Result<void>();
    }

    // The end of the walk: the checks left compare the file, or its absence.
    Result<ProfilePlace> Reached(const std::string& name, const std::optional<struct stat>& file)
    {
        for (const Step& check : todo_) {
            const bool same = check.kernelReached && file ? SameFile(*check.kernelReached, *file)
                                                          : !check.kernelReached && !file;
            if (!same)
                return Failure::Refused(Refusal::LinkNotFollowed, EACCES);
        }
        if ((file && !Admits(*file, true)) || (owner_ && atStatus_.st_uid != *owner_))
            return OtherUsers();
        // What is made in the folder gets its group, as the folder's owner's
        // own programs would give it.
        if (owner_ && !identity_.Become(*owner_, atStatus_.st_gid))
            return Failure::Refused(Refusal::CannotActAsOwner, EPERM);
        FileDescriptor folder(
            RetryInterrupted([&] { return openat(at_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
        if (!folder.valid())
            return Failure::OfErrno();
        return ProfilePlace{std::move(folder), name, owner_};
    }

    const bool makeFolders_;
    FileSystemIdentity& identity_;
    std::deque<Step> todo_;
    FileDescriptor at_;
    struct stat atStatus_ = {};
    std::optional<uid_t> owner_;
    int pendingChecks_ = 0;
    int links_ = 0;
};

}  // namespace

Result<ProfilePlace> ReachProfileFile(const std::string& path, bool makeFolders, FileSystemIdentity& identity)
{
    return Walk(makeFolders, identity).Reach(path);
}
