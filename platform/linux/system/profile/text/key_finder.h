// Finding where a section and a key are in a profile text read front to
// back in pieces of any size: its bytes give units (encoding.h), the units
// lines (lines.h), each line a kind (line_kind.h), and the kinds the
// location (key_location.h).
#pragma once

#include "profile/text/encoding.h"
#include "profile/text/key_location.h"
#include "profile/text/line_kind.h"
#include "profile/text/lines.h"

#include <optional>
#include <string>
#include <string_view>

namespace profile_text {

class KeyFinder
{
public:
    KeyFinder(std::string_view section, std::string_view key);

    // Takes the text's next bytes. False once the location is known: the
    // rest of the text is then not needed.
    bool Feed(std::string_view piece);
    // Takes `count` zero bytes, as a hole in a sparse file holds, in time
    // that does not grow with the count. False as Feed.
    bool FeedZeros(uint64_t count);

    // The location, once Feed has returned false or after the whole text.
    // Nullopt when the text cannot be read for these names: a UTF-16LE
    // text and names that are not UTF-8, or a UTF-16LE text that ends in
    // half a unit.
    std::optional<KeyLocation> Finish();

    // What the stages give each other.
    bool EncodingKnown(Encoding encoding);
    void Unit(char16_t unit, uint64_t at, uint64_t next);
    void LineUnit(char16_t unit, uint64_t next);
    void LineEnd(const LineSpan& span);

private:
    bool Stopped() const { return refused_ || locator_.Done(); }
    bool CanSkipToHeader() const;
    size_t SkipToHeader(std::string_view piece, size_t from);

    const std::string section_, key_;
    bool refused_ = false;
    UnitReader units_;
    LineSplitter lines_;
    std::optional<LineClassifier> kinds_;  // once the encoding gives the names' units
    KeyLocator locator_;
};

}  // namespace profile_text
