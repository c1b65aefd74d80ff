#include "profile/text/key_edit.h"

#include "ascii_case.h"
#include "unicode.h"

#include <cstring>
#include <initializer_list>

namespace profile_text {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

bool IsLineEnd(char16_t unit)
{
    return unit == '\r' || unit == '\n';
}

bool SameIgnoringCase(char16_t a, char16_t b)
{
    auto fold = [](char16_t unit) { return unit < 0x80 ? char16_t(ascii_case::Lower(char(unit))) : unit; };
    return fold(a) == fold(b);
}

// Each byte as one unit: 8-bit text is compared and written byte for byte.
std::u16string BytesAsUnits(std::string_view text)
{
    std::u16string units;
    for (char c : text)
        units += char16_t(static_cast<uint8_t>(c));
    return units;
}

std::vector<char16_t> Trimmed(std::u16string_view units)
{
    while (!units.empty() && IsBlank(units.front()))
        units.remove_prefix(1);
    while (!units.empty() && IsBlank(units.back()))
        units.remove_suffix(1);
    return {units.begin(), units.end()};
}

}  // namespace

bool IsBlank(char16_t unit)
{
    return unit == ' ' || unit == '\t' || unit == '\v';
}

bool IsWritable(std::string_view section, std::string_view key, std::string_view value)
{
    constexpr std::string_view forbidden("\r\n\0", 3);
    for (std::string_view s : {section, key, value})
        if (s.find_first_of(forbidden) != std::string_view::npos)
            return false;
    return true;
}

void KeyEditFinder::NameMatcher::Start(const std::vector<char16_t>* wanted)
{
    wanted_ = wanted;
    matched_ = 0;
    blanks_.clear();
    started_ = failed_ = overflow_ = false;
}

// Blanks before the name are dropped; blanks after a part of it are held
// until a non-blank shows they are inside it. More of them than the wanted
// name could hold are only counted.
void KeyEditFinder::NameMatcher::Take(char16_t unit)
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

bool KeyEditFinder::NameMatcher::Matches() const
{
    return !failed_ && matched_ == wanted_->size();
}

KeyEditFinder::KeyEditFinder(std::string_view section, std::string_view key, std::string_view value)
    : sectionText_(section), keyText_(key), valueText_(value)
{
}

bool KeyEditFinder::Feed(std::string_view piece)
{
    for (size_t i = 0; i < piece.size() && !done_ && !refused_;) {
        const size_t skipped = CanSkipToSection() ? SkipToSection(piece, i) : i;
        if (skipped > i)
            i = skipped;
        else
            TakeByte(static_cast<uint8_t>(piece[i++]));
    }
    return !done_ && !refused_;
}

// A zero is no blank, `[`, `;`, `=` or line end, and is in no name or value
// (those are refused with one), so after a few of them, which end any name
// or value under way, further ones change nothing but the offset. An even
// number of them keeps the UTF-16LE units where they were.
bool KeyEditFinder::FeedZeros(uint64_t count)
{
    constexpr uint64_t kSettling = 8;  // ends half a unit, then takes whole zero ones
    for (uint64_t fed = 0; fed < kSettling && count > 0 && !done_ && !refused_; ++fed, --count)
        TakeByte(0);
    if (done_ || refused_)
        return false;
    const uint64_t skipped = count & ~uint64_t(1);
    offset_ += skipped;
    if (lowByte_)
        unitAt_ = offset_ - 1;
    if (count % 2 == 1)
        TakeByte(0);
    return !done_ && !refused_;
}

// The names are taken in the text's encoding once its first bytes tell it.
void KeyEditFinder::DecideEncoding()
{
    size_t markLength = 0;
    if (head_.starts_with(kUtf16Mark)) {
        encoding_ = Encoding::Utf16;
        markLength = kUtf16Mark.size();
    } else {
        encoding_ = Encoding::Bytes;
        markLength = head_.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
    }
    if (encoding_ == Encoding::Bytes) {
        sectionAll_ = BytesAsUnits(sectionText_);
        keyAll_ = BytesAsUnits(keyText_);
        value_ = BytesAsUnits(valueText_);
    } else {
        auto section = Utf16FromUtf8(sectionText_), key = Utf16FromUtf8(keyText_), value = Utf16FromUtf8(valueText_);
        if (!section || !key || !value) {
            refused_ = true;
            return;
        }
        sectionAll_ = *section;
        keyAll_ = *key;
        value_ = *value;
    }
    section_ = Trimmed(sectionAll_);
    key_ = Trimmed(keyAll_);
    const std::string rest = head_.substr(markLength);
    offset_ = markLength;
    head_.clear();
    for (char c : rest)
        TakeByte(static_cast<uint8_t>(c));
}

void KeyEditFinder::TakeByte(uint8_t byte)
{
    switch (encoding_) {
    case Encoding::Unknown:
        head_ += char(byte);
        if (kUtf8Mark.starts_with(head_) && head_ != kUtf8Mark)
            return;
        if (kUtf16Mark.starts_with(head_) && head_ != kUtf16Mark)
            return;
        DecideEncoding();
        return;
    case Encoding::Bytes:
        ++offset_;
        TakeUnit(byte, offset_ - 1, offset_);
        return;
    case Encoding::Utf16:
        ++offset_;
        if (!lowByte_) {
            lowByte_ = byte;
            unitAt_ = offset_ - 1;
            return;
        }
        const char16_t unit = char16_t(*lowByte_ | byte << 8);
        lowByte_.reset();
        TakeUnit(unit, unitAt_, offset_);
        return;
    }
}

void KeyEditFinder::TakeUnit(char16_t unit, uint64_t at, uint64_t next)
{
    if (heldCarriageReturn_) {
        heldCarriageReturn_ = false;
        const bool pair = unit == '\n';
        if (firstLineEnding_.empty())
            firstLineEnding_ = pair ? u"\r\n" : u"\r";
        EndLine(carriageReturnAt_, pair ? next : at, true);
        if (pair || done_)
            return;
    }
    lastUnit_ = unit;
    anyUnit_ = true;
    if (unit == '\r') {
        heldCarriageReturn_ = true;
        carriageReturnAt_ = at;
        return;
    }
    if (unit == '\n') {
        if (firstLineEnding_.empty())
            firstLineEnding_ = u"\n";
        EndLine(at, next, true);
        return;
    }
    switch (phase_) {
    case Phase::LineStart:
        if (!IsBlank(unit))
            StartLine(unit, next);
        return;
    case Phase::Line:
        TakeLineUnit(unit, next);
        return;
    case Phase::Skip:
        return;
    }
}

// A line of interest starts: a header when it holds a `]`, and within the
// section a key line too, until its end shows which.
void KeyEditFinder::StartLine(char16_t first, uint64_t next)
{
    header_ = first == '[';
    bracketSeen_ = bracketMatches_ = false;
    if (header_)
        matcher_.Start(&section_);
    keyPart_ = inSection_ && first != ';' ? KeyPart::Name : KeyPart::None;
    if (!header_ && keyPart_ == KeyPart::None) {
        // A comment, or a line outside the section: only its end matters.
        phase_ = Phase::Skip;
        return;
    }
    phase_ = Phase::Line;
    if (keyPart_ == KeyPart::Name)
        keyMatcher_.Start(&key_);
    TakeKeyUnit(first, next);
}

void KeyEditFinder::TakeLineUnit(char16_t unit, uint64_t next)
{
    if (header_) {
        // The name runs to the line's last `]`, and may hold others.
        if (unit == ']') {
            bracketSeen_ = true;
            bracketMatches_ = matcher_.Matches();
        }
        matcher_.Take(unit);
    }
    TakeKeyUnit(unit, next);
}

void KeyEditFinder::TakeKeyUnit(char16_t unit, uint64_t next)
{
    switch (keyPart_) {
    case KeyPart::Name:
        if (unit != '=') {
            keyMatcher_.Take(unit);
        } else if (keyMatcher_.Matches()) {
            keyPart_ = KeyPart::Value;
            valueBegin_ = next;
        } else {
            keyPart_ = KeyPart::None;
        }
        return;
    case KeyPart::Value:
        if (valueMatched_ < value_.size() && value_[valueMatched_] == unit)
            ++valueMatched_;
        else
            valueSame_ = false;
        return;
    case KeyPart::None:
        return;
    }
}

void KeyEditFinder::EndSectionName(bool matches)
{
    if (inSection_) {
        done_ = true;  // the next section: a new key goes before it
    } else if (matches) {
        inSection_ = true;
        lineIsInsertPoint_ = true;
    }
}

// A header ends the section or starts it; a matching key line gets the
// value, after its `=` or, having none, with one; any other line of the
// section that is not blank is one that a new key may follow.
void KeyEditFinder::EndLine(uint64_t end, uint64_t next, bool terminated)
{
    const bool line = phase_ == Phase::Line;
    if (line && header_ && bracketSeen_) {
        EndSectionName(bracketMatches_);
    } else if (line && keyPart_ == KeyPart::Value) {
        replacement_ = Edit{valueBegin_, end - valueBegin_, Encoded(value_),
                            valueSame_ && valueMatched_ == value_.size()};
        done_ = true;
    } else if (line && keyPart_ == KeyPart::Name && keyMatcher_.Matches()) {
        replacement_ = Edit{end, 0, Encoded(u"=" + value_), false};
        done_ = true;
    } else if (phase_ != Phase::LineStart && inSection_) {
        lineIsInsertPoint_ = true;
    }
    if (lineIsInsertPoint_ && !done_) {
        insertAfter_ = next;
        insertAfterTerminated_ = terminated;
    }
    phase_ = Phase::LineStart;
    lineIsInsertPoint_ = false;
}

// Outside the section, only a line whose first non-blank is `[` matters, so
// 8-bit text is searched for `[` instead of being read unit by unit.
bool KeyEditFinder::CanSkipToSection() const
{
    return encoding_ == Encoding::Bytes && !inSection_ && !heldCarriageReturn_ && !firstLineEnding_.empty() &&
           (phase_ == Phase::Skip || phase_ == Phase::LineStart);
}

size_t KeyEditFinder::SkipToSection(std::string_view piece, size_t from)
{
    const char* begin = piece.data() + from;
    const char* end = piece.data() + piece.size();
    const char* bracket = static_cast<const char*>(std::memchr(begin, '[', end - begin));
    const char* stop = bracket ? bracket : end;
    // What stands before the stop decides whether a line starts there.
    const char* back = stop;
    while (back > begin && IsBlank(static_cast<uint8_t>(back[-1])))
        --back;
    if (back > begin)
        phase_ = IsLineEnd(static_cast<uint8_t>(back[-1])) ? Phase::LineStart : Phase::Skip;
    if (stop > begin) {
        lastUnit_ = static_cast<uint8_t>(stop[-1]);
        anyUnit_ = true;
    }
    offset_ += stop - begin;
    size_t resume = stop - piece.data();
    if (bracket && phase_ == Phase::Skip) {
        // A `[` inside a line: taken as any other byte.
        lastUnit_ = '[';
        ++offset_;
        ++resume;
    }
    return resume;
}

std::string KeyEditFinder::Encoded(std::u16string_view units) const
{
    std::string bytes;
    for (char16_t unit : units) {
        bytes += char(unit & 0xFF);
        if (encoding_ == Encoding::Utf16)
            bytes += char(unit >> 8);
    }
    return bytes;
}

std::optional<Edit> KeyEditFinder::Finish()
{
    if (!done_ && !refused_) {
        if (encoding_ == Encoding::Unknown)
            DecideEncoding();
        if (lowByte_)
            refused_ = true;
        if (heldCarriageReturn_) {
            heldCarriageReturn_ = false;
            if (firstLineEnding_.empty())
                firstLineEnding_ = u"\r";
            EndLine(carriageReturnAt_, offset_, true);
        } else if (anyUnit_ && !IsLineEnd(lastUnit_)) {
            EndLine(offset_, offset_, false);
        }
    }
    if (refused_)
        return std::nullopt;
    if (replacement_)
        return replacement_;

    const std::u16string eol(firstLineEnding_.empty() ? u"\n" : firstLineEnding_);
    const std::u16string line = keyAll_ + u"=" + value_ + eol;
    if (inSection_)
        return Edit{*insertAfter_, 0, Encoded((insertAfterTerminated_ ? u"" : eol) + line), false};
    // A UTF-8 mark alone counts as a line of its own: readers that do not
    // know the mark would take it as part of a section line after it. A
    // UTF-16LE text is read only by those that know its mark.
    const bool terminated = anyUnit_ ? IsLineEnd(lastUnit_) : encoding_ == Encoding::Utf16 || offset_ == 0;
    return Edit{offset_, 0, Encoded((terminated ? u"" : eol) + u"[" + sectionAll_ + u"]" + eol + line), false};
}

std::optional<std::string> WithKey(std::string_view text, std::string_view section, std::string_view key,
                                   std::string_view value)
{
    KeyEditFinder finder(section, key, value);
    finder.Feed(text);
    std::optional<Edit> edit = finder.Finish();
    if (!edit)
        return std::nullopt;
    std::string result;
    result.reserve(text.size() - edit->erase + edit->insert.size());
    result.append(text.substr(0, edit->at)).append(edit->insert).append(text.substr(edit->at + edit->erase));
    return result;
}

}  // namespace profile_text
