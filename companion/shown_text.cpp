#include "shown_text.h"

#include "conversion_error.h"
#include "folder_path.h"

namespace shown_text {
namespace {

// The length of the UTF-8 character at the start of the text that a
// terminal shows as it is (no C1 control); 0 for anything else.
size_t PrintableUtf8Length(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                       : lead >= 0xF0 && lead < 0xF5   ? 4 : 0;
    if (length == 0 || length > text.size() || (lead == 0xC2 && byte(1) < 0xA0))
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // No overlong forms, surrogates or code points past U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0) || (lead == 0xF0 && byte(1) < 0x90) ||
        (lead == 0xF4 && byte(1) >= 0x90))
        return 0;
    return length;
}

size_t PrintableLength(std::string_view text, Terminal terminal)
{
    return terminal == Terminal::Utf8 ? PrintableUtf8Length(text) : 1;
}

}  // namespace

std::string Escaped(std::string_view text, Terminal terminal)
{
    std::string shown;
    while (!text.empty()) {
        const size_t length = PrintableLength(text, terminal);
        if (length > 0 && !HoldsControlCharacter(text.substr(0, length))) {
            shown += text.substr(0, length);
            text.remove_prefix(length);
            continue;
        }
        constexpr char kHex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(text.front());
        shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        text.remove_prefix(1);
    }
    return shown;
}

std::string FolderLine(const std::string& folder, Terminal terminal)
{
    // Escaped here already: a message ends at its first NUL.
    if (HoldsControlCharacter(folder))
        throw ConversionError(Escaped(folder, terminal) + ": holds a control character");
    return folder + "\n";
}

}  // namespace shown_text
