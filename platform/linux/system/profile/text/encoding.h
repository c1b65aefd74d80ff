// The units of a profile text, from its bytes: in 8-bit text each byte is a
// unit (after the UTF-8 mark, if any); after the mark FF FE the text is
// UTF-16LE, two bytes a unit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace profile_text {

enum class Encoding { Bytes, Utf16Le };

// The caller's names and values (UTF-8, or any bytes for 8-bit text) as the
// text's units, and as its bytes; nullopt where a UTF-16LE text cannot hold
// them because they are no UTF-8.
std::optional<std::u16string> AsUnits(std::string_view text, Encoding encoding);
std::optional<std::string> AsBytes(std::string_view text, Encoding encoding);

// Bytes of the text as the caller's text: 8-bit as they are, the whole
// units of UTF-16LE as UTF-8.
std::string AsCallersText(std::string_view bytes, Encoding encoding);

// Takes the text's bytes one at a time and gives its units, each with the
// offsets of its first byte and of the byte after it. The encoding is known
// once the first bytes tell it, after a mark's length at most.
class UnitReader
{
public:
    // Sink: bool EncodingKnown(Encoding), false when the text is not to be
    // read in it, then void Unit(char16_t unit, uint64_t at, uint64_t next)
    // for each unit.
    template <typename Sink>
    void Take(uint8_t byte, Sink& sink);
    // At the end of a text shorter than a mark: its encoding is known now.
    template <typename Sink>
    void Decide(Sink& sink);
    // Passes over bytes that no sink needs to see; in UTF-16LE an even
    // number of them, so that the units after them stay where they are.
    void Pass(uint64_t count);

    std::optional<Encoding> encoding() const
    {
        if (state_ == State::Unknown)
            return std::nullopt;
        return state_ == State::Bytes ? Encoding::Bytes : Encoding::Utf16Le;
    }
    uint64_t offset() const { return offset_; }  // the bytes taken or passed
    bool HoldsHalfUnit() const { return lowByte_.has_value(); }

private:
    enum class State { Unknown, Bytes, Utf16Le };

    template <typename Sink>
    void TakeHead(uint8_t byte, Sink& sink);
    template <typename Sink>
    void TakeKnown(uint8_t byte, Sink& sink);

    // Sets the encoding that the first bytes tell; their mark's length.
    size_t DecideFromHead();

    State state_ = State::Unknown;
    std::string head_;  // the first bytes, until the encoding is known
    uint64_t offset_ = 0;
    std::optional<uint8_t> lowByte_;  // the first byte of a UTF-16LE unit
    uint64_t unitAt_ = 0;
};

// Whether the first bytes could still be the start of a mark.
bool MayBeMark(std::string_view head);

template <typename Sink>
void UnitReader::Take(uint8_t byte, Sink& sink)
{
    if (state_ == State::Unknown)
        TakeHead(byte, sink);
    else
        TakeKnown(byte, sink);
}

// Taken for a text's first bytes only: kept out of the loop that takes all
// the others, which it would otherwise slow by a fifth.
template <typename Sink>
[[gnu::noinline]] void UnitReader::TakeHead(uint8_t byte, Sink& sink)
{
    head_ += static_cast<char>(byte);
    if (!MayBeMark(head_))
        Decide(sink);
}

template <typename Sink>
void UnitReader::TakeKnown(uint8_t byte, Sink& sink)
{
    ++offset_;
    if (state_ == State::Bytes) {
        sink.Unit(byte, offset_ - 1, offset_);
        return;
    }
    if (!lowByte_) {
        lowByte_ = byte;
        unitAt_ = offset_ - 1;
        return;
    }
    const char16_t unit = static_cast<char16_t>(*lowByte_ | byte << 8);
    lowByte_.reset();
    sink.Unit(unit, unitAt_, offset_);
}

template <typename Sink>
void UnitReader::Decide(Sink& sink)
{
    const size_t markLength = DecideFromHead();
    const std::string rest = head_.substr(markLength);
    offset_ = markLength;
    head_.clear();
    if (!sink.EncodingKnown(*encoding()))
        return;
    for (char c : rest)
        TakeKnown(static_cast<uint8_t>(c), sink);
}

}  // namespace profile_text
