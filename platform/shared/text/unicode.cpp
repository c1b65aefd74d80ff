/*
 * Converts between UTF-8, UTF-16 and code points, keeping no state. FirstUtf8Character and
 * AppendUtf8 handle one character each, and the two functions for whole texts loop over them.
 * Reading UTF-8 is strict, so one bad sequence voids the whole result, while writing puts the
 * replacement character for a bad code and goes on.
 */
#include "unicode.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t code)
{
    return code >= 0xD800 && code < 0xE000;
}

bool IsHighSurrogate(char32_t code)
{
    return code >= 0xD800 && code < 0xDC00;
}

bool IsLowSurrogate(char32_t code)
{
    return code >= 0xDC00 && code < 0xE000;
}

}  // namespace

Utf8Character FirstUtf8Character(std::string_view text)
{
    if (text.empty())
        return {0, 0};
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // Leads 0x80 to 0xC1 and from 0xF5 up get length 0. As 0xC0 and 0xC1 could only start overlong
    // forms, the check at the end needs no case for two bytes.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                       : lead >= 0xF0 && lead < 0xF5   ? 4 : 0;
    if (length == 0 || length > text.size())
        return {0, 0};
    // The mask keeps the lead's payload bits: for E2 82 AC, 0xE2 & 0x0F is 2, and the loop makes
    // it 0x82, then 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // No overlong forms, surrogates or code points past U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || IsSurrogate(code) || code > 0x10FFFF)
        return {0, 0};
    return {code, length};
}

void AppendUtf8(std::string& text, char32_t code)
{
    if (IsSurrogate(code) || code > 0x10FFFF)
        code = kReplacement;
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    // The lead byte's marker and the number of continuation bytes after it.
    const int following = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    const unsigned char marker[] = {0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(marker[following] | (code >> (6 * following)));
    for (int shift = 6 * (following - 1); shift >= 0; shift -= 6)
        text += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view text)
{
    std::u16string units;
    while (!text.empty()) {
        const Utf8Character character = FirstUtf8Character(text);
        // Length 0 would also leave the text as long as it was, and the loop without an end.
        if (character.length == 0)
            return std::nullopt;
        // Past U+FFFF a pair is needed: U+1F600 leaves 0xF600, which gives D83D and DE00.
        if (character.code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((character.code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((character.code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(character.code);
        }
        text.remove_prefix(character.length);
    }
    return units;
}

std::string Utf8FromUtf16(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // The increment consumes the low half. A half without its partner goes on unchanged, and
        // AppendUtf8 replaces it.
        if (IsHighSurrogate(code) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        AppendUtf8(text, code);
    }
    return text;
}
