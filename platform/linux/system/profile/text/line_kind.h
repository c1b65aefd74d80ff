// What a line of a profile text is, from its units: a header, a key line,
// a blank line or another line, and whether it names what is wanted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace profile_text {

// The blanks that the reader skips before `[` and around names and values:
// space, tab and vertical tab.
bool IsBlank(char16_t unit);

// The text without the blanks around it: in units, or in 8-bit text.
std::u16string_view WithoutBlanks(std::u16string_view units);
std::string_view WithoutBlanks(std::string_view text);

// A header is a line whose first non-blank is `[` and that holds a `]`: its
// name runs to the last `]`. A key line is any other line but a comment
// (`;`): its name runs to its first `=`, or to its end when it has none.
enum class LineIs { Blank, Header, Key, Other };

struct LineKind
{
    LineIs is = LineIs::Blank;
    bool wanted = false;              // a header of the section, a key line of the key
    std::optional<uint64_t> valueAt;  // after the wanted key's `=`; none without one

    bool operator==(const LineKind&) const = default;
};

// Compares the units of a name, as they come, with the wanted one, ignoring
// ASCII case and the blanks around it.
class NameMatcher
{
public:
    void Start(const std::u16string* wanted);
    void Take(char16_t unit);
    bool Matches() const;

private:
    const std::u16string* wanted_ = nullptr;
    size_t matched_ = 0;
    std::u16string blanks_;  // inside the name so far, or trailing
    bool started_ = false;
    bool failed_ = false;
    bool overflow_ = false;  // more blanks than the wanted name holds
};

// Takes a line's units as they come and tells its kind at its end. Key
// lines are looked for only where asked (in the section); elsewhere a line
// that is not a header is another line.
class LineClassifier
{
public:
    // The section's and the key's names, without the blanks around them.
    LineClassifier(std::u16string section, std::u16string key);

    void Start(bool keys);
    // Most units of a text come after their line's kind is settled: they
    // cost no call.
    void Take(char16_t unit, uint64_t next)
    {
        if (state_ != State::Settled)
            TakeUnsettled(unit, next);
    }
    LineKind End() const;

    // No unit but blanks yet.
    bool AtStart() const { return state_ == State::Start; }
    // Nothing more of the line can change its kind.
    bool Settled() const { return state_ == State::Settled; }
    // The line is known to be another line, as after a skip.
    void Settle();

private:
    enum class State { Start, Reading, Settled };
    enum class KeyPart { None, Name, Value };

    void TakeUnsettled(char16_t unit, uint64_t next);
    void TakeFirst(char16_t unit, uint64_t next);
    void TakeKeyUnit(char16_t unit, uint64_t next);

    const std::u16string section_, key_;
    State state_ = State::Start;
    bool keys_ = false;
    bool header_ = false;          // the first non-blank is `[`
    bool keyLine_ = false;         // keys are asked for, and it is no comment
    bool bracketSeen_ = false;     // and the line holds a `]`
    bool bracketMatches_ = false;  // the name up to the last `]` so far is the section's
    NameMatcher sectionName_;
    KeyPart keyPart_ = KeyPart::None;
    NameMatcher keyName_;
    uint64_t valueAt_ = 0;
};

}  // namespace profile_text
