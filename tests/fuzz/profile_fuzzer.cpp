// Fuzzes the rewriting and the reading of an initialization file's text with
// any section, key, value and file content, and the finding of where the
// key is when a run of zeros (a hole of a sparse file) is given as a count.
#include "profile/text/key_edit.h"
#include "profile/text/key_finder.h"
#include "profile/text/key_value.h"

#include <algorithm>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Units = std::u16string;

bool Blank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

bool LineEnd(char16_t c)
{
    return c == '\r' || c == '\n';
}

std::u16string_view Trim(std::u16string_view s)
{
    while (!s.empty() && Blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && Blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool Same(std::u16string_view a, std::u16string_view b)
{
    auto lower = [](char16_t c) { return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

bool IsUtf16(std::string_view text)
{
    return text.starts_with("\xFF\xFE");
}

// The text as the reader sees it: after the mark, bytes or UTF-16LE units.
Units TextUnits(std::string_view text)
{
    Units units;
    if (IsUtf16(text)) {
        for (size_t i = 2; i + 1 < text.size(); i += 2)
            units += char16_t(uint8_t(text[i]) | uint8_t(text[i + 1]) << 8);
        return units;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (char c : text)
        units += char16_t(uint8_t(c));
    return units;
}

// A name or value as the reader compares it: bytes, or UTF-8 decoded.
std::optional<Units> NameUnits(std::string_view name, bool utf16)
{
    Units units;
    if (!utf16) {
        for (char c : name)
            units += char16_t(uint8_t(c));
        return units;
    }
    size_t i = 0;
    while (i < name.size()) {
        uint8_t b = uint8_t(name[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + extra >= name.size() + (extra == 0))
            return std::nullopt;
        uint32_t code = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if ((uint8_t(name[i + k]) & 0xC0) != 0x80)
                return std::nullopt;
            code = code << 6 | (uint8_t(name[i + k]) & 0x3F);
        }
        static const uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        if (code > 0xFFFF) {
            units += char16_t(0xD7C0 + (code >> 10));
            units += char16_t(0xDC00 | (code & 0x3FF));
        } else {
            units += char16_t(code);
        }
        i += extra + 1;
    }
    return units;
}

// A reader written apart from the writer: the value of the first matching
// key of the first matching section. Lines end at CR LF, LF or CR. A header
// is a line that starts with `[` and holds a `]`, its name running to the
// last one; any other line of a section but a comment is a key line, its
// name running to its first `=`; a key line without one has no value.
std::optional<Units> Read(std::u16string_view text, std::u16string_view section, std::u16string_view key)
{
    bool inSection = false;
    while (!text.empty()) {
        size_t end = 0;
        while (end < text.size() && !LineEnd(text[end]))
            ++end;
        std::u16string_view line = text.substr(0, end);
        size_t next = end;
        if (next < text.size())
            next += text.substr(next).starts_with(u"\r\n") ? 2 : 1;
        text.remove_prefix(next);
        std::u16string_view t = Trim(line);
        if (t.starts_with('[') && t.find(']') != std::u16string_view::npos) {
            if (inSection)
                return std::nullopt;
            inSection = Same(Trim(t.substr(1, t.rfind(']') - 1)), Trim(section));
            continue;
        }
        if (!inSection || t.empty() || t.starts_with(';'))
            continue;
        const size_t equals = t.find('=');
        if (Same(Trim(t.substr(0, equals)), Trim(key)))
            return equals == std::u16string_view::npos ? std::nullopt : std::optional<Units>(t.substr(equals + 1));
    }
    return std::nullopt;
}

// Names that the file's syntax cannot hold as given.
bool Representable(const Units& key, const Units& value)
{
    return key.find('=') == Units::npos && !Trim(key).starts_with(';') && !Trim(key).starts_with('[') &&
           value == Trim(value);
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The zeros given as a count give the location that they give as bytes.
void CheckZeros(const std::string& section, const std::string& key, const std::string& text, size_t at,
                uint16_t zeros)
{
    const std::string head = text.substr(0, at), tail = text.substr(at);
    profile_text::KeyFinder bytes(section, key), counted(section, key);
    bytes.Feed(head + std::string(zeros, '\0') + tail);
    const std::optional<profile_text::KeyLocation> want = bytes.Finish();
    if (counted.Feed(head) && counted.FeedZeros(zeros))
        counted.Feed(tail);
    Check(counted.Finish() == want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(16);
    const std::string key = input.ConsumeRandomLengthString(16);
    const std::string value = input.ConsumeRandomLengthString(32);
    const uint16_t cut = input.ConsumeIntegral<uint16_t>();
    const uint16_t zeros = input.ConsumeIntegralInRange<uint16_t>(0, 4096);
    const std::string before = input.ConsumeRemainingBytesAsString();

    const bool writable = profile_text::IsWritable(section, key, value);
    const std::string all = section + key + value;
    Check(writable == (all.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos));
    if (!writable)
        return 0;
    CheckZeros(section, key, before, cut % (before.size() + 1), zeros);

    const bool utf16 = IsUtf16(before);
    const std::optional<Units> s = NameUnits(section, utf16), k = NameUnits(key, utf16), v = NameUnits(value, utf16);
    const std::optional<std::string> after = profile_text::WithKey(before, section, key, value);
    // Refused only when the text cannot take the edit in its own encoding.
    Check(!after == (utf16 && (!s || !k || !v || before.size() % 2 == 1)));
    if (!after || !Representable(*k, *v))
        return 0;

    Check(Read(TextUnits(*after), *s, *k) == *v);
    Check(profile_text::ReadValue(*after, section, key) == value);
    Check(profile_text::WithKey(*after, section, key, value) == *after);
    // The encoding and its mark stay: UTF-16LE grows by whole units.
    Check(IsUtf16(*after) == utf16);
    Check(!utf16 || (after->size() - before.size()) % 2 == 0);
    Check(!before.starts_with("\xEF\xBB\xBF") || after->starts_with("\xEF\xBB\xBF"));

    // Only one line changes: what lies between the common head and tail
    // is at most one line of the old text and a few new lines.
    const Units old = TextUnits(before), updated = TextUnits(*after);
    size_t head = 0;
    while (head < old.size() && head < updated.size() && old[head] == updated[head])
        ++head;
    size_t tail = 0;
    while (tail < old.size() - head && tail < updated.size() - head &&
           old[old.size() - 1 - tail] == updated[updated.size() - 1 - tail])
        ++tail;
    const std::u16string_view oldPart = std::u16string_view(old).substr(head, old.size() - head - tail);
    const std::u16string_view newPart = std::u16string_view(updated).substr(head, updated.size() - head - tail);
    Check(std::none_of(oldPart.begin(), oldPart.end(), LineEnd));
    Check(std::count_if(newPart.begin(), newPart.end(), LineEnd) <= 6);
    return 0;
}
