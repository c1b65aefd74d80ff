/*
 * Writes text so that it holds no raw control byte, and reads it back. Both directions ask
 * NeedsEscape, so the reader refuses a control byte that the writer would have escaped. Spaces and
 * bytes from 0x80 up, as in UTF-8, pass unchanged.
 */
#include "drives/octal_escape.h"

#include <charconv>

namespace octal_escape {
namespace {

bool NeedsEscape(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return c == '\\' || byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (!NeedsEscape(c)) {
            out += c;
            continue;
        }
        out += EscapedByte(c);
    }
    return out;
}

std::string EscapedByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // Two bits, then three and three: a tab, 9, gives 0, 1, 1, so \011.
    return {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
            static_cast<char>('0' + (byte & 7))};
}

std::optional<std::string> Unescaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            if (NeedsEscape(text[i]))
                return std::nullopt;
            out += text[i];
            continue;
        }
        unsigned value = 0;
        const std::string_view digits = text.substr(i + 1, 3);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 8);
        // Parsing stops at the first character that is no octal digit, hence the check of `end`;
        // \400 is 256, too large for a byte.
        if (digits.size() != 3 || error != std::errc() || end != digits.data() + 3 || value > 0xFF)
            return std::nullopt;
        out += static_cast<char>(value);
        i += 3;
    }
    return out;
}

}  // namespace octal_escape
