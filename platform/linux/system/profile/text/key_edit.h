// Setting one key of an initialization file's text, changing only its line.
// Lines, sections and keys are found as the platform's reader finds them, in
// 8-bit text or, after the mark FF FE, in UTF-16LE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile_text {

// The blanks that the reader skips before '[' and around names and values:
// space, tab and vertical tab.
bool IsBlank(char16_t unit);

// False when a name or the value holds CR, LF or NUL: such text would split
// or cut a line and could never be read back as written.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value);

// One change to a text: at byte `at`, `erase` bytes give way to `insert`.
// Kept apart from the text, so that a large file is written from its old
// bytes and the change without a copy of it in memory.
struct Edit
{
    uint64_t at;
    uint64_t erase;
    std::string insert;
    bool changesNothing;  // the erased bytes are already the inserted ones
};

// Finds the edit that sets key=value in a section, reading the text front to
// back in pieces of any size. A header is a line whose first non-blank is
// `[` and that holds a `]`: its name runs to the last `]` (a line with no
// `]` is none). A key line is any other line of a section but a comment
// (`;`): its name runs to its first `=`, or to its end when it has none.
// The first matching section's first matching key gets the value in place
// (the bytes up to its `=` stay; a key with no `=` gets one); a missing key
// goes after the section's last line that is not blank; a missing section is
// appended. Names match ignoring ASCII case and the blanks around them. New
// lines take the text's first line ending (LF for a text without one), in
// the text's encoding.
class KeyEditFinder
{
public:
    KeyEditFinder(std::string_view section, std::string_view key, std::string_view value);

    // Takes the text's next bytes. False once the edit is known: the rest of
    // the text is then not needed.
    bool Feed(std::string_view piece);
    // Takes `count` zero bytes, as a hole in a sparse file holds, in time
    // that does not grow with the count. False as Feed.
    bool FeedZeros(uint64_t count);

    // The edit, once Feed has returned false or after the whole text.
    // Nullopt when the text cannot take it in its own encoding: a UTF-16LE
    // text and names or a value that are not UTF-8, or a UTF-16LE text that
    // ends in half a unit.
    std::optional<Edit> Finish();

private:
    enum class Encoding { Unknown, Bytes, Utf16 };
    // Where a line is: before its first non-blank; in a line of interest
    // (a header, a key line of the section, or a line that may be either
    // until its end); in a line of no interest.
    enum class Phase { LineStart, Line, Skip };
    enum class KeyPart { None, Name, Value };

    // Compares the units of a name, as they come, with the wanted one.
    class NameMatcher
    {
    public:
        void Start(const std::vector<char16_t>* wanted);
        void Take(char16_t unit);
        bool Matches() const;

    private:
        const std::vector<char16_t>* wanted_ = nullptr;
        size_t matched_ = 0;
        std::vector<char16_t> blanks_;  // inside the name so far, or trailing
        bool started_ = false;
        bool failed_ = false;
        bool overflow_ = false;  // more blanks than the wanted name holds
    };

    void TakeByte(uint8_t byte);
    void DecideEncoding();
    void TakeUnit(char16_t unit, uint64_t at, uint64_t next);
    void StartLine(char16_t first, uint64_t next);
    void TakeLineUnit(char16_t unit, uint64_t next);
    void TakeKeyUnit(char16_t unit, uint64_t next);
    void EndLine(uint64_t end, uint64_t next, bool terminated);
    void EndSectionName(bool matches);
    bool CanSkipToSection() const;
    size_t SkipToSection(std::string_view piece, size_t from);
    std::string Encoded(std::u16string_view units) const;

    std::string sectionText_, keyText_, valueText_;
    std::u16string sectionAll_, keyAll_, value_;
    std::vector<char16_t> section_, key_;  // trimmed, for matching
    bool refused_ = false;

    Encoding encoding_ = Encoding::Unknown;
    std::string head_;         // the first bytes, until the encoding is known
    uint64_t offset_ = 0;      // bytes taken so far
    std::optional<uint8_t> lowByte_;  // first byte of a UTF-16 unit
    uint64_t unitAt_ = 0;
    bool heldCarriageReturn_ = false;
    uint64_t carriageReturnAt_ = 0;
    char16_t lastUnit_ = 0;
    bool anyUnit_ = false;
    std::u16string_view firstLineEnding_;  // one of the literal endings; empty before the first

    Phase phase_ = Phase::LineStart;
    bool header_ = false;          // the line starts with `[`
    bool bracketSeen_ = false;     // and holds a `]`
    bool bracketMatches_ = false;  // the name up to the last `]` so far matches
    KeyPart keyPart_ = KeyPart::None;
    NameMatcher matcher_;     // the section name of a header
    NameMatcher keyMatcher_;  // the key name of a key line
    bool inSection_ = false;
    bool lineIsInsertPoint_ = false;
    std::optional<uint64_t> insertAfter_;  // the byte after the line a new key follows
    bool insertAfterTerminated_ = true;
    uint64_t valueBegin_ = 0;
    size_t valueMatched_ = 0;
    bool valueSame_ = true;
    std::optional<Edit> replacement_;
    bool done_ = false;
};

// The text with key=value set in the section; nullopt when refused.
std::optional<std::string> WithKey(std::string_view text, std::string_view section, std::string_view key,
                                   std::string_view value);

}  // namespace profile_text
