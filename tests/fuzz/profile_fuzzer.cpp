// Fuzzes the rewriting of an initialization file's text with any section,
// key, value and file content.
#include "profile_text.h"

#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool Same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A reader written apart from the writer: the value of the first matching
// key of the first matching section.
std::optional<std::string> Read(std::string_view text, std::string_view section, std::string_view key)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    bool inSection = false, seenSection = false;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::string_view t = Trim(line);
        if (t.starts_with('[') && t.find(']') != std::string_view::npos) {
            if (seenSection)
                return std::nullopt;
            inSection = Same(Trim(t.substr(1, t.find(']') - 1)), Trim(section));
            seenSection = inSection;
            continue;
        }
        size_t equals = t.find('=');
        if (inSection && !t.starts_with(';') && equals != std::string_view::npos && Same(Trim(t.substr(0, equals)), Trim(key)))
            return std::string(t.substr(equals + 1));
    }
    return std::nullopt;
}

// Names that the file's syntax cannot hold as given.
bool Representable(std::string_view section, std::string_view key, std::string_view value)
{
    return section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           !Trim(key).starts_with(';') && !Trim(key).starts_with('[') && value == Trim(value);
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(16);
    const std::string key = input.ConsumeRandomLengthString(16);
    const std::string value = input.ConsumeRandomLengthString(32);
    const std::string before = input.ConsumeRemainingBytesAsString();

    const bool writable = profile_text::IsWritable(section, key, value);
    const std::string all = section + key + value;
    Check(writable == (all.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos));
    if (!writable || !Representable(section, key, value))
        return 0;

    const std::string after = profile_text::WithKey(before, section, key, value);
    Check(Read(after, section, key) == value);
    Check(profile_text::WithKey(after, section, key, value) == after);

    // Only one line changes: what lies between the common head and tail
    // is at most one line of the old text and a few new lines.
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::string_view oldPart = std::string_view(before).substr(head, before.size() - head - tail);
    const std::string_view newPart = std::string_view(after).substr(head, after.size() - head - tail);
    Check(oldPart.find('\n') == std::string_view::npos);
    Check(std::count(newPart.begin(), newPart.end(), '\n') <= 3);
    return 0;
}
