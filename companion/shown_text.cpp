#include "shown_text.h"

#include "acting_characters.h"
#include "conversion_error.h"
#include "folder_path.h"
#include "unicode.h"

namespace shown_text {
namespace {

// The length of the character at the start of the text when a terminal
// shows it as it is; 0 for one that acts rather than shows, and for bytes
// that are not UTF-8 on a UTF-8 terminal.
size_t ShownLength(std::string_view text, Terminal terminal)
{
    if (terminal == Terminal::CodePage)
        return HoldsControlCharacter(text.substr(0, 1)) ? 0 : 1;
    const Utf8Character character = FirstUtf8Character(text);
    return character.length > 0 && !ActsRatherThanShows(character.code) ? character.length : 0;
}

}  // namespace

std::string Escaped(std::string_view text, Terminal terminal)
{
    std::string shown;
    while (!text.empty()) {
        const size_t length = ShownLength(text, terminal);
        if (length > 0) {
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
