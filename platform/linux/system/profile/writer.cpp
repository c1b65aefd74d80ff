#include "profile/writer.h"

#include "profile/file_copy.h"
#include "profile/file_scan.h"
#include "profile/identity.h"
#include "profile/lock.h"
#include "profile/new_file.h"
#include "profile/path_walk.h"
#include "profile/text/key_edit.h"
#include "profile/windows_directory.h"
#include "retry_interrupted.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using outcome::Failure;
using outcome::Refusal;
using outcome::Result;

namespace {

// What stands at the name is no file to read or replace.
Failure NotAFile(const struct stat& status)
{
    return Failure::Refused(Refusal::NotARegularFile, S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
}

struct OldFile
{
    FileDescriptor fd;  // not valid when there is no file yet
    struct stat status = {};
};

// Only a regular file that the caller may write is rewritten: anything else
// is refused before an open that could block (a FIFO) or answer (a device).
// A file with no write bit at all is read-only, for root too. A file with
// other names would lose them to the replacement, so it is refused too.
Result<OldFile> OpenOld(const ProfilePlace& place)
{
    OldFile old;
    const int folder = place.folder.get();
    const char* name = place.name.c_str();
    struct stat named;
    if (RetryInterrupted([&] { return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW); }) != 0) {
        if (errno == ENOENT)
            return old;
        return Failure::OfErrno();
    }
    if (!S_ISREG(named.st_mode))
        return NotAFile(named);
    if ((named.st_mode & 0222) == 0)
        return Failure::Refused(Refusal::ReadOnly, EACCES);
    if (!place.Admits(named))
        return Failure::Refused(Refusal::OtherUsersFile, EACCES);
    if (named.st_nlink != 1)
        return Failure::Refused(Refusal::HardLinked, EMLINK);
    old.fd = FileDescriptor(
        RetryInterrupted([&] { return openat(folder, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); }));
    if (!old.fd.valid() || RetryInterrupted([&] { return fstat(old.fd.get(), &old.status); }) != 0)
        return Failure::OfErrno();
    if (old.status.st_dev != named.st_dev || old.status.st_ino != named.st_ino || old.status.st_nlink != 1)
        return Failure::Refused(Refusal::ChangedMeanwhile, EAGAIN);  // replaced or linked to meanwhile
    return old;
}

// Nothing or a regular file: anything else is refused before a lock file is
// made beside it (beside a folder that a link leads to, say).
Result<void> MayStandThere(const ProfilePlace& place)
{
    const char* name = place.name.c_str();
    struct stat named;
    if (RetryInterrupted([&] { return fstatat(place.folder.get(), name, &named, AT_SYMLINK_NOFOLLOW); }) != 0) {
        if (errno == ENOENT)
            return {};
        return Failure::OfErrno();
    }
    if (!S_ISREG(named.st_mode))
        return NotAFile(named);
    return {};
}

// What a write does to the file: the edit, or none (the file stays as it is).
using Change = std::optional<profile_text::Edit>;

// The edit that sets the key where the file, as it is, holds its section
// and key. A key set to the value it has is written all the same: the file
// is then a new one, which tells a script that OK was pressed again in the
// same folder.
Result<Change> KeyChange(const OldFile& old, const std::string& section, const std::string& key,
                         const std::string& value)
{
    profile_text::KeyFinder finder(section, key);
    const Result<profile_text::KeyLocation> location =
        old.fd.valid() ? profile_text::FindKeyInFile(old.fd.get(), finder) : profile_text::FinishFinding(finder);
    if (!location)
        return location.failure();
    std::optional<profile_text::Edit> edit = profile_text::EditFor(*location, section, key, value);
    if (!edit)
        return Failure::Refused(Refusal::MixedEncoding, EILSEQ);
    return Change(std::move(edit));
}

off_t SizeOf(const OldFile& old)
{
    return old.fd.valid() ? old.status.st_size : 0;
}

// The old file's bytes with the edit, which lies within them, made into
// `to`, holes kept as holes. Without an old file there is nothing before or
// after the edit.
Result<void> WriteEdited(const OldFile& old, const profile_text::Edit& edit, int to)
{
    const off_t oldSize = SizeOf(old);
    const off_t editAt = static_cast<off_t>(edit.at);
    const off_t editEnd = static_cast<off_t>(edit.at + edit.erase);
    const off_t insertEnd = static_cast<off_t>(edit.at + edit.insert.size());
    if (Result<void> head = file_copy::Range(old.fd.get(), 0, editAt, to, 0); !head)
        return head;
    if (Result<void> inserted = file_copy::Bytes(to, edit.insert.data(), edit.insert.size(), editAt); !inserted)
        return inserted;
    if (Result<void> tail = file_copy::Range(old.fd.get(), editEnd, oldSize, to, insertEnd); !tail)
        return tail;
    // A hole at the end has no bytes to copy, only a length.
    if (RetryInterrupted([&] { return ftruncate(to, insertEnd + (oldSize - editEnd)); }) != 0)
        return Failure::OfErrno();
    return {};
}

Result<NewFile::Step> Rewrite(const ProfilePlace& place, const OldFile& old, const profile_text::Edit& edit,
                              RecordLock& lock, bool unnamed)
{
    if (edit.at + edit.erase > static_cast<uint64_t>(SizeOf(old)))
        return Failure::Refused(Refusal::ChangedMeanwhile, EAGAIN);  // the file shrank while it was read
    NewFile replacement(place.folder.get(), place.name, lock);
    if (Result<void> opened = replacement.Open(old.fd.valid() ? 0600 : 0666, unnamed); !opened)
        return opened.failure();
    if (Result<void> written = WriteEdited(old, edit, replacement.fd()); !written)
        return written.failure();
    // A replacement that is not the same file to its users would change
    // whose file it is: refused instead.
    if (old.fd.valid()) {
        if (Result<void> kept = file_copy::Attributes(old.fd.get(), old.status, replacement.fd()); !kept)
            return kept.failure();
    }
    return replacement.Replace();
}

// Makes the change that makeChange finds for the file as it is, under the
// lock; with makeFolders, missing folders on the way are made as the path's
// owner.
template <typename MakeChange>
Result<void> Write(const std::string& fileName, bool makeFolders, LockWait wait, MakeChange makeChange)
{
    FileSystemIdentity identity;
    Result<ProfilePlace> place = ReachProfileFile(windows_directory::FullName(fileName), makeFolders, identity);
    if (!place)
        return place.failure();
    if (Result<void> fits = MayStandThere(*place); !fits)
        return fits;

    Result<RecordLock> lock = RecordLock::Take(place->folder.get(), place->name, identity.user(), wait);
    if (!lock)
        return lock.failure();
    lock->RemoveLeftover();
    Result<OldFile> old = OpenOld(*place);
    if (!old)
        return old.failure();
    const Result<Change> change = makeChange(*old);
    if (!change)
        return change.failure();
    if (!*change)
        return {};
    const profile_text::Edit& edit = **change;
    // The replacement is made with the old file's group, which the folder's
    // owner may then keep even where root acts for them.
    if (old->fd.valid() && !identity.Become(identity.user(), old->status.st_gid))
        return Failure::Refused(Refusal::CannotActAsOwner, EPERM);
    Result<NewFile::Step> rewritten = Rewrite(*place, *old, edit, *lock, true);
    if (rewritten && *rewritten == NewFile::Step::CannotBeNamed)
        rewritten = Rewrite(*place, *old, edit, *lock, false);
    if (!rewritten)
        return rewritten.failure();
    if (*rewritten != NewFile::Step::Done)
        return Failure::Of(ENOENT);  // as linkat said of the unnamed file
    return {};
}

// The whole file's replacement by what compose makes of its first bytes.
Result<Change> WholeFileChange(const OldFile& old, size_t limit, const FileComposer& compose)
{
    std::string bytes;
    if (old.fd.valid()) {
        bytes.resize(std::min(static_cast<size_t>(old.status.st_size), limit) + 1);
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t piece = RetryInterrupted(
                [&] { return pread(old.fd.get(), bytes.data() + got, bytes.size() - got, static_cast<off_t>(got)); });
            if (piece < 0)
                return Failure::OfErrno();
            if (piece == 0)
                break;
            got += static_cast<size_t>(piece);
        }
        bytes.resize(got);
    }
    std::optional<std::string> content = compose(bytes);
    if (!content)
        return Change();
    return Change(profile_text::Edit{0, static_cast<uint64_t>(SizeOf(old)), std::move(*content)});
}

// A failure of any kind, running out of memory included, is a failed write
// that says so.
template <typename Action>
Result<void> Guarded(Action action)
{
    try {
        return action();
    } catch (const std::bad_alloc&) {
        return Failure::Of(ENOMEM);
    } catch (const std::exception&) {
        return Failure::Of(EINVAL);
    }
}

}  // namespace

Result<void> WriteProfileKey(const std::string& section, const std::string& key, const std::string& value,
                             const std::string& fileName)
{
    return Guarded([&]() -> Result<void> {
        if (!profile_text::IsWritable(section, key, value))
            return Failure::Refused(Refusal::LineBreak, EINVAL);
        // Only the Windows directory is made when missing, as the platform
        // makes it; a folder named with the file must exist.
        const bool inWindowsDirectory = fileName.find('/') == std::string::npos;
        return Write(fileName, inWindowsDirectory, LockWait::Briefly,
                     [&](const OldFile& old) { return KeyChange(old, section, key, value); });
    });
}

bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                const std::string& value, const std::string& fileName)
{
    const Result<void> written = WriteProfileKey(section, key, value, fileName);
    if (!written)
        errno = written.failure().error();
    return static_cast<bool>(written);
}

Result<void> ReplaceFileUnderLock(const std::string& path, size_t limit, LockWait wait, const FileComposer& compose)
{
    return Guarded([&] {
        return Write(path, true, wait, [&](const OldFile& old) { return WholeFileChange(old, limit, compose); });
    });
}
