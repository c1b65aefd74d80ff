#include "profile/lock.h"

#include "retry_interrupted.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

using outcome::Failure;
using outcome::Refusal;
using outcome::Result;

namespace {

// Long enough for another writer of the same user to finish; short enough
// that the dialog answers at once when a lock is held for good.
constexpr auto kWait = std::chrono::seconds(2);
// Often, so that a waiter finds the short gap between one writer's release
// and its next write more than once in a while.
constexpr auto kRetry = std::chrono::milliseconds(1);

// A note: "device inode name", a line feed, and spaces up to this size.
constexpr size_t kNoteSize = 512;

// Opening never blocks and never follows a link: a FIFO or a link put in
// the lock's place is refused by the check that follows.
constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Each try ends with the lock, or with a lock file that another writer gave
// up for a new one meanwhile.
constexpr int kTries = 5;

// Whether the name still stands for this very file.
bool IsNamed(int folder, const std::string& name, const struct stat& file)
{
    struct stat named;
    return RetryInterrupted([&] { return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW); }) == 0 &&
           named.st_dev == file.st_dev && named.st_ino == file.st_ino;
}

Result<void> WaitFor(int fd, std::chrono::steady_clock::time_point deadline)
{
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Failure::OfErrno();
        if (std::chrono::steady_clock::now() >= deadline)
            return Failure::Refused(Refusal::LockHeld, EWOULDBLOCK);
        std::this_thread::sleep_for(kRetry);
    }
    return {};
}

}  // namespace

Result<RecordLock> RecordLock::Take(int folder, const std::string& name, uid_t owner, LockWait wait)
{
    const std::string lockName = "." + name + ".lock";
    const auto longest = wait == LockWait::Briefly ? kWait : std::chrono::seconds(0);
    const auto deadline = std::chrono::steady_clock::now() + longest;
    for (int tries = 0; tries < kTries; ++tries) {
        FileDescriptor fd(
            RetryInterrupted([&] { return openat(folder, lockName.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0600); }));
        if (!fd.valid() && errno == EEXIST)
            fd = FileDescriptor(RetryInterrupted([&] { return openat(folder, lockName.c_str(), kOpenFlags); }));
        struct stat status;
        if (!fd.valid() || RetryInterrupted([&] { return fstat(fd.get(), &status); }) != 0)
            return Failure::OfErrno();
        if (!S_ISREG(status.st_mode) || status.st_uid != owner || status.st_nlink != 1)
            return Failure::Refused(Refusal::LockNotUsable, EACCES);
        if ((status.st_mode & 077) != 0) {
            // Opened up by hand: whoever opened it meanwhile may hold it
            // for good, so a new one takes its place.
            if (IsNamed(folder, lockName, status) &&
                RetryInterrupted([&] { return unlinkat(folder, lockName.c_str(), 0); }) != 0 && errno != ENOENT)
                return Failure::OfErrno();
            continue;
        }
        if (Result<void> locked = WaitFor(fd.get(), deadline); !locked)
            return locked.failure();
        // Given up for a new one while this writer waited: it guards nothing.
        if (IsNamed(folder, lockName, status))
            return RecordLock(folder, std::move(fd), owner);
    }
    return Failure::Refused(Refusal::LockHeld, EWOULDBLOCK);
}

void RecordLock::RemoveLeftover()
{
    char note[kNoteSize];
    const ssize_t length = RetryInterrupted([&] { return pread(fd_.get(), note, sizeof note, 0); });
    if (length <= 0)
        return;
    unsigned long long device = 0, inode = 0;
    int nameAt = 0;
    if (sscanf(std::string(note, static_cast<size_t>(length)).c_str(), "%llu %llu %n", &device, &inode, &nameAt) < 2)
        return;
    const std::string_view rest(note + nameAt, static_cast<size_t>(length - nameAt));
    const std::string temporary(rest.substr(0, rest.find('\n')));
    struct stat status, noted;
    if (temporary.empty() || temporary.find('/') != std::string::npos ||
        RetryInterrupted([&] { return fstatat(folder_, temporary.c_str(), &status, AT_SYMLINK_NOFOLLOW); }) != 0 ||
        RetryInterrupted([&] { return fstat(fd_.get(), &noted); }) != 0) {
        Clear();
        return;
    }
    // The note names the file and its inode: a file of that name is the
    // writer's own if it is still that inode. Noted before its inode was
    // known, it is the writer's own only as it was made: empty, one link,
    // and made after the note.
    const bool sameInode = inode != 0 && status.st_dev == device && status.st_ino == inode;
    const bool justMade = inode == 0 && status.st_size == 0 && status.st_nlink == 1 &&
                          (status.st_ctim.tv_sec > noted.st_mtim.tv_sec ||
                           (status.st_ctim.tv_sec == noted.st_mtim.tv_sec && status.st_ctim.tv_nsec >= noted.st_mtim.tv_nsec));
    if (S_ISREG(status.st_mode) && status.st_uid == owner_ && (sameInode || justMade))
        RetryInterrupted([&] { return unlinkat(folder_, temporary.c_str(), 0); });
    Clear();
}

// One write of a fixed size replaces the whole note, so that a writer killed
// at any point leaves the old note or the new one, never none.
Result<void> RecordLock::Note(const std::string& temporary, dev_t device, ino_t inode)
{
    std::string note = std::to_string(device) + " " + std::to_string(inode) + " " + temporary + "\n";
    if (note.size() > kNoteSize)
        return Failure::Of(ENAMETOOLONG);
    note.resize(kNoteSize, ' ');
    const ssize_t written = RetryInterrupted([&] { return pwrite(fd_.get(), note.data(), note.size(), 0); });
    if (written < 0)
        return Failure::OfErrno();
    if (written != static_cast<ssize_t>(note.size()))
        return Failure::Of(ENOSPC);
    return {};
}

bool RecordLock::Clear()
{
    return RetryInterrupted([&] { return ftruncate(fd_.get(), 0); }) == 0;
}
