#include "profile/reader.h"

#include "profile/identity.h"
#include "profile/path_walk.h"
#include "retry_interrupted.h"
#include "profile/file_scan.h"
#include "profile/text/key_edit.h"
#include "unicode.h"
#include "profile/windows_directory.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile_text {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// Longer than any folder path: a value longer is no record of a folder.
constexpr uint64_t kLongestValue = 64 << 10;

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Whole UTF-16LE units to UTF-8; a byte left over is no unit.
std::string Utf8FromUtf16Le(std::string_view bytes)
{
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    return Utf8FromUtf16(units);
}

// The finder that the writer uses, asked to set an empty value: where it
// would replace the value in place, that is the stored value; where it would
// add a line instead (which always holds the key and `=`), there is none.
std::optional<Edit> StoredValueEdit(const std::optional<Edit>& edit)
{
    return edit && edit->insert.empty() ? edit : std::nullopt;
}

std::string StoredValue(std::string_view stored, bool utf16)
{
    std::string value = utf16 ? Utf8FromUtf16Le(stored) : std::string(stored);
    return std::string(Trim(value));
}

}  // namespace

std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key)
{
    KeyEditFinder finder(section, key, "");
    finder.Feed(text);
    std::optional<Edit> edit = StoredValueEdit(finder.Finish());
    if (!edit)
        return std::nullopt;
    return StoredValue(text.substr(edit->at, edit->erase), text.starts_with(kUtf16LeMark));
}

// The value of the key in an open regular file, read in bounded pieces.
std::optional<std::string> ReadValueIn(int fd, std::string_view section, std::string_view key)
{
    KeyEditFinder finder(section, key, "");
    std::optional<Edit> edit = StoredValueEdit(FindEditInFile(fd, finder));
    if (!edit || edit->erase > kLongestValue)
        return std::nullopt;
    char mark[2];
    const ssize_t markLength = RetryInterrupted([&] { return pread(fd, mark, sizeof mark, 0); });
    std::string stored(edit->erase, '\0');
    const ssize_t got =
        RetryInterrupted([&] { return pread(fd, stored.data(), stored.size(), static_cast<off_t>(edit->at)); });
    if (markLength < 0 || got != static_cast<ssize_t>(stored.size()))
        return std::nullopt;
    return StoredValue(stored, std::string_view(mark, static_cast<size_t>(markLength)) == kUtf16LeMark);
}

}  // namespace profile_text

namespace {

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
    std::optional<ProfilePlace> place = ReachProfileFile(path, false, identity);
    if (!place)
        return {FileDescriptor(), FaultOf(errno)};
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
    return {profile_text::ReadValueIn(file.fd.get(), section, key), ""};
}
