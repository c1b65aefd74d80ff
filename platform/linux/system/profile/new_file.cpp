/*
 * Puts new content in place of a file in one rename, so that its name stands for the old content
 * or the new, never a part. Open makes the new file, unnamed or under a temporary name; Replace
 * flushes it, links it to a temporary name if it has none, and renames it. Each temporary name
 * goes into the lock's note before it appears in the folder, so that RemoveLeftover can find it
 * after a kill. Between calls, a non-empty temporary_ is a name still to be removed.
 */
#include "profile/new_file.h"

#include "retry_interrupted.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

using outcome::Failure;
using outcome::Result;

namespace {

constexpr int kNameTries = 10;

std::string TemporaryName(const std::string& name)
{
    unsigned char random[6];
    if (RetryInterrupted([&] { return getrandom(random, sizeof random, 0); }) != sizeof random)
        return {};
    std::string temporary = "." + name + ".new-";
    for (unsigned char byte : random)
        temporary += "0123456789abcdef"[byte >> 4], temporary += "0123456789abcdef"[byte & 15];
    return temporary;
}

}  // namespace

// Unlinks before clearing the note: killed in between, the note still names the file. An unnamed
// file goes with its descriptor.
NewFile::~NewFile()
{
    if (!temporary_.empty()) {
        RetryInterrupted([&] { return unlinkat(folder_, temporary_.c_str(), 0); });
        lock_.Clear();
    }
}

Result<void> NewFile::Open(mode_t mode, bool unnamed)
{
    if (unnamed) {
        fd_ = FileDescriptor(
            RetryInterrupted([&] { return openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); }));
        if (fd_.valid())
            return {};
        // These errors tell that O_TMPFILE is not supported here, so a named file is tried; any
        // other is a real failure.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return Failure::OfErrno();
    }
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string temporary = TemporaryName(name_);
        if (temporary.empty())
            return Failure::OfErrno();
        // Inode 0, as the file is not made yet; NoteInode completes the note once it is.
        if (Result<void> noted = lock_.Note(temporary, 0, 0); !noted)
            return noted;
        fd_ = FileDescriptor(RetryInterrupted([&] {
            return openat(folder_, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        }));
        if (fd_.valid()) {
            temporary_ = temporary;
            return NoteInode();
        }
        if (errno != EEXIST)
            return Failure::OfErrno();
    }
    return Failure::Of(EEXIST);
}

Result<NewFile::Step> NewFile::Replace()
{
    // Data first, then the name: otherwise a crash could leave the name on content that never
    // reached the disk.
    if (RetryInterrupted([&] { return fsync(fd_.get()); }) != 0)
        return Failure::OfErrno();
    if (temporary_.empty()) {
        const Result<Step> linked = Link();
        if (!linked || *linked != Step::Done)
            return linked;
    }
    if (RetryInterrupted([&] { return renameat(folder_, temporary_.c_str(), folder_, name_.c_str()); }) != 0)
        return Failure::OfErrno();
    temporary_.clear();
    lock_.Clear();
    // The rename is durable once the folder is flushed; the new content is
    // in place either way, so a failure here is not a failed write.
    RetryInterrupted([&] { return fsync(folder_); });
    return Step::Done;
}

Result<void> NewFile::NoteInode()
{
    struct stat status;
    if (RetryInterrupted([&] { return fstat(fd_.get(), &status); }) != 0)
        return Failure::OfErrno();
    return lock_.Note(temporary_, status.st_dev, status.st_ino);
}

// Names the unnamed file, just before the rename: from its descriptor where
// the kernel lets the caller (Linux 6.10 and later let the one who opened
// it), else through /proc; where neither is there, it cannot be named.
Result<NewFile::Step> NewFile::Link()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    for (int tries = 0; tries < kNameTries; ++tries) {
        temporary_ = TemporaryName(name_);
        // The inode exists already, so the note is complete before the name is.
        const Result<void> noted = temporary_.empty() ? Failure::OfErrno() : NoteInode();
        if (!noted) {
            temporary_.clear();
            return noted.failure();
        }
        const char* name = temporary_.c_str();
        int linked = RetryInterrupted([&] { return linkat(fd_.get(), "", folder_, name, AT_EMPTY_PATH); });
        // ENOENT is also the answer to a caller who may not link by descriptor; a second one means
        // that /proc did not help either.
        if (linked != 0 && errno == ENOENT)
            linked = RetryInterrupted([&] { return linkat(AT_FDCWD, self.c_str(), folder_, name, AT_SYMLINK_FOLLOW); });
        if (linked == 0)
            return Step::Done;
        const int error = errno;
        // Nothing was linked: after EEXIST the name is another file's, which the destructor must
        // not unlink.
        temporary_.clear();
        if (error == ENOENT)
            return Step::CannotBeNamed;
        if (error != EEXIST)
            return Failure::Of(error);
    }
    return Failure::Of(EEXIST);
}
