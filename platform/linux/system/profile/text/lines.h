// The lines of a profile text, from its units: a line ends at CR LF, LF or
// a lone CR, and keeps its own ending.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace profile_text {

bool IsLineEnd(char16_t unit);

// Where a line lies: its text ends at `end` and the next line starts at
// `next`; the last line of a text may have no ending.
struct LineSpan
{
    uint64_t end;
    uint64_t next;
    bool terminated;

    bool operator==(const LineSpan&) const = default;
};

// Takes a text's units as they come and tells where each line's own units
// are and where it ends.
class LineSplitter
{
public:
    // Sink: void LineUnit(char16_t unit, uint64_t next) for a unit of a
    // line's own text, void LineEnd(const LineSpan&) at the line's end.
    template <typename Sink>
    void Take(char16_t unit, uint64_t at, uint64_t next, Sink& sink);
    // Ends the last line at the text's end.
    template <typename Sink>
    void Finish(uint64_t end, Sink& sink);
    // Units that were passed over instead of taken, after the first line's
    // end and with no CR held: the last of them.
    void Passed(char16_t last);

    // "\r\n", "\n" or "\r", as the first line ends; empty before that.
    std::string_view FirstEnding() const { return firstEnding_; }
    // Whether the units so far end with a line's end; nullopt before a unit.
    std::optional<bool> EndsAtLineEnd() const;
    bool HoldsCarriageReturn() const { return heldCarriageReturn_; }

private:
    bool heldCarriageReturn_ = false;  // a CR, until the next unit tells whether LF follows
    uint64_t carriageReturnAt_ = 0;
    std::optional<char16_t> lastUnit_;
    std::string_view firstEnding_;  // one of the literal endings; empty before the first
};

template <typename Sink>
void LineSplitter::Take(char16_t unit, uint64_t at, uint64_t next, Sink& sink)
{
    if (heldCarriageReturn_) {
        heldCarriageReturn_ = false;
        const bool pair = unit == '\n';
        if (firstEnding_.empty())
            firstEnding_ = pair ? "\r\n" : "\r";
        sink.LineEnd(LineSpan{carriageReturnAt_, pair ? next : at, true});
        if (pair)
            return;
    }
    lastUnit_ = unit;
    if (unit == '\r') {
        heldCarriageReturn_ = true;
        carriageReturnAt_ = at;
    } else if (unit == '\n') {
        if (firstEnding_.empty())
            firstEnding_ = "\n";
        sink.LineEnd(LineSpan{at, next, true});
    } else {
        sink.LineUnit(unit, next);
    }
}

template <typename Sink>
void LineSplitter::Finish(uint64_t end, Sink& sink)
{
    if (heldCarriageReturn_) {
        heldCarriageReturn_ = false;
        if (firstEnding_.empty())
            firstEnding_ = "\r";
        sink.LineEnd(LineSpan{carriageReturnAt_, end, true});
    } else if (lastUnit_ && !IsLineEnd(*lastUnit_)) {
        sink.LineEnd(LineSpan{end, end, false});
    }
}

}  // namespace profile_text
