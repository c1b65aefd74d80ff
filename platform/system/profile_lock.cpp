#include "profile_lock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Long enough for another writer of the same user to finish; short enough
// that the dialog answers at once when a lock is held for good.
constexpr auto kWait = std::chrono::seconds(2);
constexpr auto kRetry = std::chrono::milliseconds(10);

// Opening never blocks and never follows a link: a FIFO or a link put in
// the lock's place is refused by the check that follows.
constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

}  // namespace

std::optional<RecordLock> RecordLock::Take(int folder, const std::string& name)
{
    const std::string lockName = "." + name + ".lock";
    struct stat folderStatus;
    if (fstat(folder, &folderStatus) != 0)
        return std::nullopt;
    FileDescriptor fd(openat(folder, lockName.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0600));
    const bool made = fd.valid();
    if (!made && errno == EEXIST)
        fd = FileDescriptor(openat(folder, lockName.c_str(), kOpenFlags));
    struct stat status;
    if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Root writing a user's file (sudo -E) leaves the lock to that user.
    const bool root = geteuid() == 0;
    if (made && root && folderStatus.st_uid != 0 && fchown(fd.get(), folderStatus.st_uid, folderStatus.st_gid) == 0)
        status.st_uid = folderStatus.st_uid;
    if (status.st_uid != geteuid() && !(root && status.st_uid == folderStatus.st_uid))
        return std::nullopt;

    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kRetry);
    }
    return RecordLock(folder, std::move(fd));
}

void RecordLock::RemoveLeftover()
{
    char note[4096];
    const ssize_t length = pread(fd_.get(), note, sizeof note, 0);
    if (length <= 0)
        return;
    unsigned long long device = 0, inode = 0;
    int nameAt = 0;
    if (sscanf(std::string(note, static_cast<size_t>(length)).c_str(), "%llu %llu %n", &device, &inode, &nameAt) < 2)
        return;
    std::string temporary(note + nameAt, static_cast<size_t>(length - nameAt));
    if (!temporary.empty() && temporary.back() == '\n')
        temporary.pop_back();
    struct stat status;
    // The note names the file and its inode; a file of that name is the
    // writer's own only if it is still that inode. Without an inode it
    // cannot be told from a file that someone else made, so it stays.
    if (inode != 0 && !temporary.empty() && temporary.find('/') == std::string::npos &&
        fstatat(folder_, temporary.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
        status.st_dev == device && status.st_ino == inode && status.st_uid == geteuid())
        unlinkat(folder_, temporary.c_str(), 0);
    Clear();
}

bool RecordLock::Note(const std::string& temporary, dev_t device, ino_t inode)
{
    const std::string note = std::to_string(device) + " " + std::to_string(inode) + " " + temporary + "\n";
    return ftruncate(fd_.get(), 0) == 0 &&
           pwrite(fd_.get(), note.data(), note.size(), 0) == static_cast<ssize_t>(note.size());
}

bool RecordLock::Clear()
{
    return ftruncate(fd_.get(), 0) == 0;
}
