#include "profile_lock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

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
    // Opened up by hand, it would let others hold it: back to the owner alone.
    if ((status.st_mode & 077) != 0 && fchmod(fd.get(), 0600) != 0)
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
    char note[kNoteSize];
    const ssize_t length = pread(fd_.get(), note, sizeof note, 0);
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
        fstatat(folder_, temporary.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || fstat(fd_.get(), &noted) != 0) {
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
    if (S_ISREG(status.st_mode) && status.st_uid == geteuid() && (sameInode || justMade))
        unlinkat(folder_, temporary.c_str(), 0);
    Clear();
}

// One write of a fixed size replaces the whole note, so that a writer killed
// at any point leaves the old note or the new one, never none.
bool RecordLock::Note(const std::string& temporary, dev_t device, ino_t inode)
{
    std::string note = std::to_string(device) + " " + std::to_string(inode) + " " + temporary + "\n";
    if (note.size() > kNoteSize)
        return false;
    note.resize(kNoteSize, ' ');
    return pwrite(fd_.get(), note.data(), note.size(), 0) == static_cast<ssize_t>(note.size());
}

bool RecordLock::Clear()
{
    return ftruncate(fd_.get(), 0) == 0;
}
