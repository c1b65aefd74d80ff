#include "drive_row_text.h"

#include "acting_characters.h"
#include "unicode.h"

namespace {

// The first strong isolate and the pop that closes it, in UTF-8.
constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8", kPopDirectionalIsolate = "\xE2\x81\xA9";

std::string Hex(char32_t c, int digits)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (; c != 0 || digits > 0; c >>= 4, --digits)
        hex.insert(hex.begin(), kDigits[c & 15]);
    return hex;
}

std::string Escaped(char32_t c)
{
    switch (c) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
    }
    return c < 0x100 ? "\\x" + Hex(c, 2) : "\\u" + Hex(c, 4);
}

// A character at the start of a label: its length in bytes, its code
// point (0 where the platform draws it from bytes that are no UTF-8) and
// whether it acts rather than shows.
struct Character
{
    size_t length;
    char32_t code;
    bool acts;
};

Character FirstCharacter(std::string_view label, LabelText::Bytes bytes)
{
    const auto byte = static_cast<unsigned char>(label.front());
    if (bytes == LabelText::Bytes::CodePage)
        return byte < 0x80 ? Character{1, byte, ActsRatherThanShows(byte)} : Character{1, 0, false};
    const Utf8Character character = FirstUtf8Character(label);
    if (character.length == 0)
        return {1, 0, false};
    return {character.length, character.code, ActsRatherThanShows(character.code)};
}

}  // namespace

std::string DriveRowText(char shownLetter, std::string_view label, const LabelText& text)
{
    std::string row{shownLetter, ':'};
    if (label.empty())
        return row;
    std::string shown;
    bool rightToLeft = false;
    while (!label.empty()) {
        const Character character = FirstCharacter(label, text.bytes);
        if (character.acts) {
            shown += Escaped(character.code);
        } else {
            shown += label.substr(0, character.length);
            rightToLeft |= character.code != 0 && text.rightToLeft && text.rightToLeft(character.code);
        }
        label.remove_prefix(character.length);
    }
    if (rightToLeft)
        shown = std::string(kFirstStrongIsolate) + shown + std::string(kPopDirectionalIsolate);
    return row + " [" + shown + "]";
}
