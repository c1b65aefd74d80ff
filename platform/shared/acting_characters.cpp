/*
 * Classifies code points by range and decodes one UTF-8 character strictly, so that a caller gets
 * either a valid code point with its length or length 0.
 */
#include "acting_characters.h"

bool ActsRatherThanShows(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

Utf8Character FirstUtf8Character(std::string_view text)
{
    if (text.empty())
        return {0, 0};
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // 0xC0 and 0xC1 could start only overlong forms, so they count as no lead byte, like a stray
    // continuation byte.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                       : lead >= 0xF0 && lead < 0xF5   ? 4 : 0;
    if (length == 0 || length > text.size())
        return {0, 0};
    // The mask keeps the lead's payload bits: for 0xC3 0xA9 it is 0x7F >> 2 = 0x1F, leaving 3, and
    // the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {0, 0};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // No overlong forms, surrogates or code points past U+10FFFF.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || (code >= 0xD800 && code < 0xE000) ||
        code > 0x10FFFF)
        return {0, 0};
    return {code, length};
}
