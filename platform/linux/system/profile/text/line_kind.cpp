#include "profile/text/line_kind.h"

#include "ascii_case.h"

#include <utility>

namespace profile_text {
namespace {

bool SameIgnoringCase(char16_t a, char16_t b)
{
    auto fold = [](char16_t unit) { return unit < 0x80 ? char16_t(ascii_case::Lower(char(unit))) : unit; };
    return fold(a) == fold(b);
}

// A byte from 0x80 up is no blank, whatever unit it is taken as.
template <typename View>
View Trimmed(View text)
{
    while (!text.empty() && IsBlank(static_cast<char16_t>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(static_cast<char16_t>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsBlank(char16_t unit)
{
    return unit == ' ' || unit == '\t' || unit == '\v';
}

std::u16string_view WithoutBlanks(std::u16string_view units)
{
    return Trimmed(units);
}

std::string_view WithoutBlanks(std::string_view text)
{
    return Trimmed(text);
}

void NameMatcher::Start(const std::u16string* wanted)
{
    wanted_ = wanted;
    matched_ = 0;
    blanks_.clear();
    started_ = failed_ = overflow_ = false;
}

// Blanks before the name are dropped; blanks after a part of it are held
// until a non-blank shows they are inside it. More of them than the wanted
// name could hold are only counted.
void NameMatcher::Take(char16_t unit)
{
    if (failed_)
        return;
    if (IsBlank(unit)) {
        if (!started_)
            return;
        if (matched_ + blanks_.size() < wanted_->size())
            blanks_.push_back(unit);
        else
            overflow_ = true;
        return;
    }
    if (overflow_) {
        failed_ = true;
        return;
    }
    for (char16_t blank : blanks_)
        failed_ |= (*wanted_)[matched_++] != blank;
    blanks_.clear();
    if (failed_ || matched_ == wanted_->size() || !SameIgnoringCase((*wanted_)[matched_], unit)) {
        failed_ = true;
        return;
    }
    ++matched_;
    started_ = true;
}

bool NameMatcher::Matches() const
{
    return !failed_ && matched_ == wanted_->size();
}

LineClassifier::LineClassifier(std::u16string section, std::u16string key)
    : section_(std::move(section)), key_(std::move(key))
{
}

void LineClassifier::Start(bool keys)
{
    state_ = State::Start;
    keys_ = keys;
    header_ = keyLine_ = false;
}

void LineClassifier::Settle()
{
    state_ = State::Settled;
    header_ = keyLine_ = false;
}

void LineClassifier::TakeUnsettled(char16_t unit, uint64_t next)
{
    if (state_ == State::Start) {
        if (!IsBlank(unit))
            TakeFirst(unit, next);
        return;
    }
    if (header_) {
        // The name runs to the line's last `]`, and may hold others.
        if (unit == ']') {
            bracketSeen_ = true;
            bracketMatches_ = sectionName_.Matches();
        }
        sectionName_.Take(unit);
    }
    TakeKeyUnit(unit, next);
}

// The first non-blank tells what the line may be: a header when it is `[`
// and a `]` follows, and where keys are asked for, a key line too until
// its end shows which.
void LineClassifier::TakeFirst(char16_t unit, uint64_t next)
{
    header_ = unit == '[';
    bracketSeen_ = bracketMatches_ = false;
    if (header_)
        sectionName_.Start(&section_);
    keyLine_ = keys_ && unit != ';';
    keyPart_ = keyLine_ ? KeyPart::Name : KeyPart::None;
    if (keyPart_ == KeyPart::Name)
        keyName_.Start(&key_);
    state_ = State::Reading;
    TakeKeyUnit(unit, next);
}

void LineClassifier::TakeKeyUnit(char16_t unit, uint64_t next)
{
    if (keyPart_ == KeyPart::Name) {
        if (unit != '=') {
            keyName_.Take(unit);
        } else if (keyName_.Matches()) {
            keyPart_ = KeyPart::Value;
            valueAt_ = next;
        } else {
            keyPart_ = KeyPart::None;
        }
    }
    // A comment, a line outside the section or a key line of another key:
    // only its end matters now.
    if (!header_ && keyPart_ == KeyPart::None)
        state_ = State::Settled;
}

LineKind LineClassifier::End() const
{
    if (state_ == State::Start)
        return {LineIs::Blank, false, std::nullopt};
    if (header_ && bracketSeen_)
        return {LineIs::Header, bracketMatches_, std::nullopt};
    if (!keyLine_)
        return {LineIs::Other, false, std::nullopt};
    if (keyPart_ == KeyPart::Value)
        return {LineIs::Key, true, valueAt_};
    return {LineIs::Key, keyPart_ == KeyPart::Name && keyName_.Matches(), std::nullopt};
}

}  // namespace profile_text
