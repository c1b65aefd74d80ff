#include "profile/text/encoding.h"

#include "unicode.h"

namespace profile_text {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

bool IsPartOf(std::string_view head, std::string_view mark)
{
    return mark.starts_with(head) && head != mark;
}

}  // namespace

std::optional<std::u16string> AsUnits(std::string_view text, Encoding encoding)
{
    if (encoding == Encoding::Utf16Le)
        return Utf16FromUtf8(text);
    std::u16string units;
    units.reserve(text.size());
    for (char c : text)
        units += static_cast<char16_t>(static_cast<uint8_t>(c));
    return units;
}

std::optional<std::string> AsBytes(std::string_view text, Encoding encoding)
{
    if (encoding == Encoding::Bytes)
        return std::string(text);
    const std::optional<std::u16string> units = Utf16FromUtf8(text);
    if (!units)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(units->size() * 2);
    for (char16_t unit : *units)
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

std::string AsCallersText(std::string_view bytes, Encoding encoding)
{
    if (encoding == Encoding::Bytes)
        return std::string(bytes);
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    return Utf8FromUtf16(units);
}

bool MayBeMark(std::string_view head)
{
    return IsPartOf(head, kUtf8Mark) || IsPartOf(head, kUtf16LeMark);
}

void UnitReader::Pass(uint64_t count)
{
    offset_ += count;
    if (lowByte_)
        unitAt_ = offset_ - 1;
}

size_t UnitReader::DecideFromHead()
{
    if (head_.starts_with(kUtf16LeMark)) {
        state_ = State::Utf16Le;
        return kUtf16LeMark.size();
    }
    state_ = State::Bytes;
    return head_.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
}

}  // namespace profile_text
