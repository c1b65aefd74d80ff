#include "profile_text.h"

#include <optional>
#include <vector>

namespace profile_text {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Line
{
    size_t begin;    // first byte of the line
    size_t end;      // one past the last byte before the line ending
    size_t next;     // first byte of the following line
};

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t newline = text.find('\n', begin);
        size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        size_t end = newline == std::string_view::npos ? text.size() : newline;
        if (end > begin && text[end - 1] == '\r')
            --end;
        lines.push_back({begin, end, next});
        begin = next;
    }
    return lines;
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

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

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
    constexpr std::string_view forbidden("\r\n\0", 3);
    for (std::string_view s : {section, key, value})
        if (s.find_first_of(forbidden) != std::string_view::npos)
            return false;
    return true;
}

std::string WithKey(std::string_view text, std::string_view section, std::string_view key,
                    std::string_view value)
{
    const std::vector<Line> lines = SplitLines(text);
    const std::string_view eol = LineEnding(text);
    const size_t bomLength = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    auto contentBegin = [&](const Line& line) { return line.begin == 0 ? bomLength : line.begin; };
    auto content = [&](const Line& line) {
        return text.substr(contentBegin(line), line.end - contentBegin(line));
    };

    // Finds the first matching section, then its first matching key and,
    // failing that, the line after which a new key belongs.
    std::optional<size_t> header, lastKey;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string_view> name = SectionName(content(lines[i]));
        if (!header) {
            if (name && SameName(*name, Trim(section)))
                header = i;
            continue;
        }
        if (name)
            break;
        std::optional<std::string_view> k = KeyName(content(lines[i]));
        if (!k)
            continue;
        if (SameName(*k, Trim(key))) {
            const Line& line = lines[i];
            std::string result(text.substr(0, contentBegin(line)));
            result += content(line).substr(0, content(line).find('='));
            result += '=';
            result += value;
            result += text.substr(line.end);
            return result;
        }
        lastKey = i;
    }

    const std::string newLine = std::string(key) + "=" + std::string(value);
    if (header) {
        const Line& after = lines[lastKey.value_or(*header)];
        std::string result(text.substr(0, after.next));
        if (text[after.next - 1] != '\n')
            result += eol;
        result += newLine;
        result += eol;
        result += text.substr(after.next);
        return result;
    }

    std::string result(text);
    if (!result.empty() && result.back() != '\n')
        result += eol;
    result += "[" + std::string(section) + "]";
    result += eol;
    result += newLine;
    result += eol;
    return result;
}

}  // namespace profile_text
