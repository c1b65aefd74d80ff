#include "profile/text/key_finder.h"

#include <cstring>

namespace profile_text {

KeyFinder::KeyFinder(std::string_view section, std::string_view key) : section_(section), key_(key) {}

bool KeyFinder::Feed(std::string_view piece)
{
    for (size_t i = 0; i < piece.size() && !Stopped();) {
        const size_t skipped = CanSkipToHeader() ? SkipToHeader(piece, i) : i;
        if (skipped > i)
            i = skipped;
        else
            units_.Take(static_cast<uint8_t>(piece[i++]), *this);
    }
    return !Stopped();
}

// A zero is no blank, `[`, `;`, `=` or line end, and is in no name (those
// are refused with one), so after a few of them, which end any name under
// way, further ones change nothing but the offset. An even number of them
// keeps the UTF-16LE units where they were.
bool KeyFinder::FeedZeros(uint64_t count)
{
    constexpr uint64_t kSettling = 8;  // ends half a unit, then takes whole zero ones
    for (uint64_t fed = 0; fed < kSettling && count > 0 && !Stopped(); ++fed, --count)
        units_.Take(0, *this);
    if (Stopped())
        return false;
    units_.Pass(count & ~uint64_t(1));
    if (count % 2 == 1)
        units_.Take(0, *this);
    return !Stopped();
}

std::optional<KeyLocation> KeyFinder::Finish()
{
    if (!Stopped()) {
        if (!units_.encoding())
            units_.Decide(*this);
        if (units_.HoldsHalfUnit())
            refused_ = true;
        else if (!refused_)
            lines_.Finish(units_.offset(), *this);
    }
    if (refused_)
        return std::nullopt;
    // A UTF-8 mark alone counts as a line of its own: readers that do not
    // know the mark would take it as part of a section line after it. A
    // UTF-16LE text is read only by those that know its mark.
    const Encoding encoding = *units_.encoding();
    const bool atLineStart =
        lines_.EndsAtLineEnd().value_or(encoding == Encoding::Utf16Le || units_.offset() == 0);
    return KeyLocation{locator_.section(), locator_.key(),
                       KeyLocation::Text{encoding, lines_.FirstEnding(), units_.offset(), atLineStart}};
}

// The names are compared in the text's units once its first bytes tell them.
bool KeyFinder::EncodingKnown(Encoding encoding)
{
    const std::optional<std::u16string> section = AsUnits(section_, encoding), key = AsUnits(key_, encoding);
    if (!section || !key) {
        refused_ = true;
        return false;
    }
    kinds_.emplace(std::u16string(WithoutBlanks(*section)), std::u16string(WithoutBlanks(*key)));
    kinds_->Start(false);
    return true;
}

void KeyFinder::Unit(char16_t unit, uint64_t at, uint64_t next)
{
    lines_.Take(unit, at, next, *this);
}

void KeyFinder::LineUnit(char16_t unit, uint64_t next)
{
    kinds_->Take(unit, next);
}

void KeyFinder::LineEnd(const LineSpan& span)
{
    locator_.Take(kinds_->End(), span);
    kinds_->Start(locator_.InSection());
}

// Outside the section, only a line whose first non-blank is `[` matters, so
// 8-bit text is searched for `[` instead of being read unit by unit, once
// the first line ending, which new lines take, is known.
bool KeyFinder::CanSkipToHeader() const
{
    return units_.encoding() == Encoding::Bytes && !locator_.InSection() && !lines_.HoldsCarriageReturn() &&
           !lines_.FirstEnding().empty() && (kinds_->AtStart() || kinds_->Settled());
}

size_t KeyFinder::SkipToHeader(std::string_view piece, size_t from)
{
    const char* begin = piece.data() + from;
    const char* end = piece.data() + piece.size();
    const char* bracket = static_cast<const char*>(std::memchr(begin, '[', end - begin));
    const char* stop = bracket ? bracket : end;
    // What stands before the stop decides whether a line starts there.
    const char* back = stop;
    while (back > begin && IsBlank(static_cast<uint8_t>(back[-1])))
        --back;
    bool atLineStart = kinds_->AtStart();
    if (back > begin)
        atLineStart = IsLineEnd(static_cast<uint8_t>(back[-1]));
    if (atLineStart)
        kinds_->Start(false);
    else
        kinds_->Settle();
    if (stop > begin)
        lines_.Passed(static_cast<uint8_t>(stop[-1]));
    units_.Pass(static_cast<uint64_t>(stop - begin));
    size_t resume = static_cast<size_t>(stop - piece.data());
    if (bracket && !atLineStart) {
        // A `[` inside a line: passed as any other byte.
        lines_.Passed('[');
        units_.Pass(1);
        ++resume;
    }
    return resume;
}

}  // namespace profile_text
