#include "profile/reader.h"

#include "profile/file_scan.h"
#include "profile/identity.h"
#include "profile/path_walk.h"
#include "profile/text/key_value.h"
#include "profile/windows_directory.h"
#include "retry_interrupted.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using outcome::Result;

namespace {

// Longer than any folder path: a value longer is no record of a folder.
constexpr uint64_t kLongestValue = 64 << 10;

// The value of the key in an open file, read in pieces of bounded size,
// holes unread; none either when the file cannot be read, or the value is
// too long to be a folder path.
std::optional<std::string> ReadValueIn(int fd, std::string_view section, std::string_view key)
{
    profile_text::KeyFinder finder(section, key);
    const Result<profile_text::KeyLocation> location = profile_text::FindKeyInFile(fd, finder);
    const std::optional<profile_text::StoredBytes> stored =
        location ? profile_text::StoredValueAt(*location) : std::nullopt;
    if (!stored || stored->length > kLongestValue)
        return std::nullopt;
    std::string bytes(stored->length, '\0');
    const ssize_t got =
        RetryInterrupted([&] { return pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(stored->at)); });
    if (got != static_cast<ssize_t>(bytes.size()))
        return std::nullopt;
    return profile_text::StoredValue(bytes, location->text.encoding);
}

// A writer may replace the file between the look at its kind and the open:
// the name is then looked at again.
constexpr int kOpenTries = 5;

std::string FaultOf(int error)
{
    return error == ENOENT ? "" : std::strerror(error);
}

}  // namespace

OpenedProfileFile OpenProfileFile(const std::string& path)
{
    FileSystemIdentity identity;
    Result<ProfilePlace> place = ReachProfileFile(path, false, identity);
    if (!place)
        return {FileDescriptor(), FaultOf(place.failure().error())};
    const int folder = place->folder.get();
    const char* name = place->name.c_str();
    for (int tries = 0; tries < kOpenTries; ++tries) {
        struct stat named, opened;
        if (RetryInterrupted([&] { return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW); }) != 0)
            return {FileDescriptor(), FaultOf(errno)};
        if (!S_ISREG(named.st_mode))
            return {FileDescriptor(), "not a regular file"};
        if (!place->Admits(named))
            return {FileDescriptor(), std::strerror(EACCES)};
        FileDescriptor fd(RetryInterrupted(
            [&] { return openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
        if (!fd.valid() && errno != ENOENT && errno != ELOOP)
            return {FileDescriptor(), std::strerror(errno)};
        if (fd.valid() && RetryInterrupted([&] { return fstat(fd.get(), &opened); }) != 0)
            return {FileDescriptor(), std::strerror(errno)};
        if (fd.valid() && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            return {std::move(fd), ""};
    }
    return {FileDescriptor(), "replaced again and again while it was opened"};
}

ProfileValue GetPrivateProfileValue(const std::string& section, const std::string& key, const std::string& fileName)
{
    OpenedProfileFile file = OpenProfileFile(windows_directory::FullName(fileName));
    if (!file.fd.valid())
        return {std::nullopt, file.fault};
    return {ReadValueIn(file.fd.get(), section, key), ""};
}
