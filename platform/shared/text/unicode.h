// Code points to and from UTF-8 and UTF-16: the one codec of the tree, for
// what is shown (escaped labels and names) and what is stored (a profile
// file in UTF-16LE).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The UTF-8 character at the start of the text: its code point and its
// length in bytes; length 0 where the bytes there are no UTF-8 (cut short,
// an overlong form, a surrogate, past U+10FFFF).
struct Utf8Character
{
    char32_t code;
    size_t length;
};
Utf8Character FirstUtf8Character(std::string_view text);

// Appends the character's UTF-8; one that is none (a surrogate, past
// U+10FFFF) as U+FFFD, the replacement character.
void AppendUtf8(std::string& text, char32_t code);

// Strict UTF-8 as UTF-16; nullopt where it is no UTF-8.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text);

// UTF-16 as UTF-8; a surrogate without its other half as U+FFFD.
std::string Utf8FromUtf16(std::u16string_view units);
