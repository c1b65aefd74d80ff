/*
 * Turns a request to set a key into one splice of the original text. KeyEdit walks the text line
 * by line, classifying each line with SectionName or KeyName, and returns offsets into that same
 * text; WithKey applies the result at once through AppliedTo. The helpers return views into the
 * caller's text, so the text must outlive them, and an Edit fits only the text it was computed
 * from.
 */
#include "profile_text.h"

#include "ascii_case.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace profile_text {
namespace {

// Kept out of the first line's content; otherwise a header right behind it would not start with
// `[` and its section would be missed.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Line
{
    size_t begin;    // first byte of the line
    size_t end;      // one past the last byte before the line ending
    size_t next;     // first byte of the following line
};

// The line that starts at begin; lines end at LF, a CR before it excluded.
Line LineAt(std::string_view text, size_t begin)
{
    // The caller keeps begin below text.size(), so there is at least one byte to look at.
    const void* found = std::memchr(text.data() + begin, '\n', text.size() - begin);
    size_t newline = found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    size_t end = newline;
    // The bound on begin keeps an empty line from looking at the byte before it. In "a=1\r\nb" the
    // first line gets end 3 and next 5.
    if (end > begin && text[end - 1] == '\r')
        --end;
    return {begin, end, found ? newline + 1 : text.size()};
}

std::string_view Trim(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The name between the brackets, or nothing when the line is no header. "[ A ] x" gives "A", as
// what follows the first `]` is ignored, and "[]" gives an empty name, which still counts as a
// header.
std::optional<std::string_view> SectionName(std::string_view content)
{
    std::string_view t = Trim(content);
    if (t.empty() || t.front() != '[')
        return std::nullopt;
    size_t close = t.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// The text before the first `=`, so "a = b=c" gives "a". Lines starting with `;` and lines without
// `=` hold no key.
std::optional<std::string_view> KeyName(std::string_view content)
{
    std::string_view t = Trim(content);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    size_t equals = t.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Trim(t.substr(0, equals));
}

// The first LF alone decides, even where later lines end differently.
std::string_view LineEnding(std::string_view text)
{
    size_t newline = text.find('\n');
    if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

}  // namespace

bool IsWritable(std::string_view section, std::string_view key, std::string_view value)
{
    // The length is given because a view built from the bare literal would stop at the NUL and
    // leave it out of the set.
    constexpr std::string_view forbidden("\r\n\0", 3);
    for (std::string_view s : {section, key, value})
        if (s.find_first_of(forbidden) != std::string_view::npos)
            return false;
    return true;
}

// Expects at + erase to lie within the text; the reserved size is then exactly that of the result.
std::string Edit::AppliedTo(std::string_view text) const
{
    std::string result;
    result.reserve(text.size() - erase + insert.size());
    result.append(text.substr(0, at)).append(insert).append(text.substr(at + erase));
    return result;
}

Edit KeyEdit(std::string_view text, std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view eol = LineEnding(text);
    const size_t bomLength = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    auto content = [&](const Line& line) {
        size_t begin = std::max(line.begin, bomLength);
        return text.substr(begin, line.end - begin);
    };
    auto joined = [](std::initializer_list<std::string_view> parts) {
        std::string result;
        for (std::string_view part : parts)
            result += part;
        return result;
    };

    // Finds the first matching section, then its first matching key and,
    // failing that, the line after which a new key belongs.
    bool inSection = false;
    std::optional<Line> insertAfter;
    for (size_t at = 0; at < text.size();) {
        const Line line = LineAt(text, at);
        at = line.next;
        std::optional<std::string_view> name = SectionName(content(line));
        if (!inSection) {
            // Both sides are trimmed, so a caller's blanks around the name do not prevent a match.
            if (name && ascii_case::Equal(*name, Trim(section))) {
                inSection = true;
                insertAfter = line;
            }
            continue;
        }
        // The next header ends the search, so a later section of the same name is not looked at.
        if (name)
            break;
        std::optional<std::string_view> k = KeyName(content(line));
        // Blank lines and comments do not move insertAfter, so a new key lands above those that
        // close the section. In "[A]\na=1\n\n[B]\n" it goes in at offset 8, before the blank line.
        if (!k)
            continue;
        if (ascii_case::Equal(*k, Trim(key))) {
            std::string_view stored = content(line);
            // Counts from the end of the line, where content always stops. For "k = 5" in "[A]\nk
            // = 5" that is 9 - 5 + 2 + 1 = 7, and the 2 bytes erased include the blank after `=`.
            size_t valueBegin = line.end - stored.size() + stored.find('=') + 1;
            return {valueBegin, line.end - valueBegin, std::string(value)};
        }
        insertAfter = line;
    }

    const std::string newLine = joined({key, "=", value, eol});
    if (insertAfter) {
        const size_t next = insertAfter->next;
        // A recorded line has at least one byte, so next - 1 is valid. Only the text's last line
        // can lack its LF, and the new key then needs a line ending first: "[A]" becomes
        // "[A]\nk=1\n".
        const bool terminated = text[next - 1] == '\n';
        return {next, 0, joined({terminated ? "" : eol, newLine})};
    }
    // An empty text counts as terminated, so the new section starts without an empty line above
    // it.
    const bool terminated = text.empty() || text.back() == '\n';
    return {text.size(), 0, joined({terminated ? "" : eol, "[", section, "]", eol, newLine})};
}

std::string WithKey(std::string_view text, std::string_view section, std::string_view key,
                    std::string_view value)
{
    return KeyEdit(text, section, key, value).AppliedTo(text);
}

}  // namespace profile_text
