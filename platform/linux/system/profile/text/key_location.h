// Where a section and a key are in a profile text, found from its lines'
// kinds as the platform's reader finds them: what the writer edits and the
// reader reads.
#pragma once

#include "profile/text/encoding.h"
#include "profile/text/line_kind.h"
#include "profile/text/lines.h"

#include <optional>
#include <string_view>

namespace profile_text {

struct KeyLocation
{
    // The first header of the section: a new key would go at `newKeyAt`,
    // after the section's last line that is not blank, which may lack an
    // ending when it is the text's last.
    struct Section
    {
        uint64_t newKeyAt;
        bool newKeyAtLineStart;

        bool operator==(const Section&) const = default;
    };
    // The section's first key line of the key: its value runs from
    // `valueAt` to `valueEnd`; a key line without `=` has no value, and its
    // `=` would go at its end (valueAt and valueEnd both).
    struct Key
    {
        uint64_t valueAt;
        uint64_t valueEnd;
        bool hasEquals;

        bool operator==(const Key&) const = default;
    };
    // What new lines take from the text: its encoding and first line ending
    // (empty when none ended), and, for a section added at its end, its
    // length and whether a line starts there. These two are the whole
    // text's where the section is missing, the one case that reads it all.
    struct Text
    {
        Encoding encoding;
        std::string_view firstEnding;
        uint64_t end;
        bool endsAtLineStart;

        bool operator==(const Text&) const = default;
    };

    std::optional<Section> section;
    std::optional<Key> key;  // none without the section
    Text text;

    bool operator==(const KeyLocation&) const = default;
};

// Takes the kinds of a text's lines, front to back, until the section and
// key are known: the first header of the section starts it, and the next
// header of any name ends it.
class KeyLocator
{
public:
    void Take(const LineKind& kind, const LineSpan& span);

    // Key lines matter: the section has started.
    bool InSection() const { return section_.has_value() && !done_; }
    // No later line can change the location.
    bool Done() const { return done_; }

    std::optional<KeyLocation::Section> section() const { return section_; }
    std::optional<KeyLocation::Key> key() const { return key_; }

private:
    std::optional<KeyLocation::Section> section_;
    std::optional<KeyLocation::Key> key_;
    bool done_ = false;
};

}  // namespace profile_text
