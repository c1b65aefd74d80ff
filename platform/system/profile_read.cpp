#include "profile_read.h"

#include "profile_text.h"
#include "windows_directory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile_text {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Whole UTF-16LE units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16Le(std::string_view bytes)
{
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key)
{
    // The writer's own finder, asked to set an empty value: where it would
    // replace the value in place, that is the stored value; where it would
    // add a line instead (which always holds the key and `=`), there is none.
    KeyEditFinder finder(section, key, "");
    finder.Feed(text);
    std::optional<Edit> edit = finder.Finish();
    if (!edit || !edit->insert.empty())
        return std::nullopt;
    std::string_view stored = text.substr(edit->at, edit->erase);
    std::string value = text.starts_with(kUtf16LeMark) ? Utf8FromUtf16Le(stored) : std::string(stored);
    return std::string(Trim(value));
}

}  // namespace profile_text

namespace {

// The whole of a regular file; opened without blocking, so that a FIFO or a
// device in its place is refused instead of waited on.
std::optional<std::string> ReadRegularFile(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> content;
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        content.emplace();
        char buffer[65536];
        for (;;) {
            ssize_t got = read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                content.reset();
            if (got <= 0)
                break;
            content->append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return content;
}

}  // namespace

std::optional<std::string> GetPrivateProfileValue(const std::string& section, const std::string& key,
                                                  const std::string& fileName)
{
    std::optional<std::string> text = ReadRegularFile(windows_directory::FullName(fileName));
    return text ? profile_text::ReadValue(*text, section, key) : std::nullopt;
}
