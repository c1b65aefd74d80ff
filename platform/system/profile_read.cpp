#include "profile_read.h"

#include "ascii_case.h"
#include "windows_directory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace profile_text {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The next line of the text, which it removes; a line ends at CR LF, LF or a
// lone CR.
std::string_view TakeLine(std::string_view& text)
{
    size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos)
        end = text.size();
    else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        end += 2;
    else
        end += 1;
    text.remove_prefix(end);
    return line;
}

// A section line's name: `[` after blanks, up to the first `]` or the end.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (!line.starts_with('['))
        return std::nullopt;
    line.remove_prefix(1);
    return Trim(line.substr(0, line.find(']')));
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

// UTF-16LE to UTF-8; unpaired surrogates and an odd last byte become U+FFFD.
std::string Utf8FromUtf16Le(std::string_view bytes)
{
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    if (i < bytes.size())
        AppendUtf8(out, 0xFFFD);
    return out;
}

std::optional<std::string> ReadUtf8Value(std::string_view text, std::string_view section, std::string_view key)
{
    if (text.starts_with(kUtf8Mark))
        text.remove_prefix(kUtf8Mark.size());
    bool inSection = false;
    while (!text.empty()) {
        std::string_view line = TakeLine(text);
        if (std::optional<std::string_view> name = SectionName(line)) {
            if (inSection)
                return std::nullopt;
            inSection = ascii_case::Equal(*name, Trim(section));
            continue;
        }
        std::string_view content = Trim(line);
        size_t equals = content.find('=');
        if (!inSection || content.starts_with(';') || equals == std::string_view::npos)
            continue;
        if (ascii_case::Equal(Trim(content.substr(0, equals)), Trim(key)))
            return std::string(Trim(content.substr(equals + 1)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadValue(std::string_view text, std::string_view section, std::string_view key)
{
    if (text.starts_with(kUtf16LeMark))
        return ReadUtf8Value(Utf8FromUtf16Le(text.substr(kUtf16LeMark.size())), section, key);
    return ReadUtf8Value(text, section, key);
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
