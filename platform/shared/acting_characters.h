// Characters that act on the text around them rather than show, and the
// UTF-8 that carries them: the one rule for what a label or a name shown to
// a person must escape, on a screen or in a terminal.
#pragma once

#include <cstddef>
#include <string_view>

// Controls (C0, DEL and C1: a tab pushes the rest away, a line feed starts
// another line, an escape starts a terminal's command), the line and
// paragraph separators, and the marks, embeddings, overrides and isolates
// that reorder text (a right-to-left override shows what follows reversed).
bool ActsRatherThanShows(char32_t c);

// The UTF-8 character at the start of the text: its code point and its
// length in bytes; length 0 where the bytes there are no UTF-8 (cut short,
// an overlong form, a surrogate, past U+10FFFF).
struct Utf8Character
{
    char32_t code;
    size_t length;
};
Utf8Character FirstUtf8Character(std::string_view text);
