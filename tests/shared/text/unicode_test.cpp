// The codec of the tree, on both platforms' compilers.
#include "unicode.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// The length decides a row: code is compared only when length is above 0. A decoded NUL has code 0
// as well, so the code alone could not tell it from a refusal.
struct Decoded
{
    const char* name;
    std::string bytes;
    char32_t code;
    size_t length;  // 0: no UTF-8 at the start
};

TEST(Unicode, FirstUtf8CharacterTakesOnlyStrictUtf8)
{
    // The s suffix keeps the NUL in the "nul" row; a plain literal would end there and repeat the
    // empty case. The refused sequences have the right shape but a forbidden value: E0 80 AF would
    // give 0x2F, which fits in one byte, ED A0 80 would give 0xD800, and F4 90 80 80 would give
    // 0x110000.
    const Decoded cases[] = {
        {"ascii", "A tail", U'A', 1},
        {"two bytes", "\xC3\xA9", U'\u00E9', 2},
        {"three bytes", "\xE2\x80\xAE", U'\u202E', 3},
        {"four bytes", "\xF0\x9F\x92\xBF", U'\U0001F4BF', 4},
        {"highest", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
        {"nul", "\0x"s, 0, 1},
        {"empty", "", 0, 0},
        {"continuation first", "\x80", 0, 0},
        {"cut short", "\xE2\x80", 0, 0},
        {"no continuation", "\xC3(", 0, 0},
        {"overlong two", "\xC0\x80", 0, 0},
        {"overlong three", "\xE0\x80\xAF", 0, 0},
        {"overlong four", "\xF0\x8F\xBF\xBF", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"past the last", "\xF4\x90\x80\x80", 0, 0},
        {"no lead byte", "\xFF", 0, 0},
    };
    for (const Decoded& c : cases) {
        SCOPED_TRACE(c.name);
        const Utf8Character character = FirstUtf8Character(c.bytes);
        EXPECT_EQ(character.length, c.length);
        if (c.length > 0) {
            EXPECT_EQ(character.code, c.code);
        }
    }
}

TEST(Unicode, AppendUtf8IsWhatFirstUtf8CharacterReads)
{
    // The codes stand on both sides of each change of length (0x7F and 0x80, 0x7FF and 0x800,
    // 0xFFFF and 0x10000) and of the surrogate gap.
    for (char32_t code : {0x0, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF}) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        std::string bytes;
        AppendUtf8(bytes, code);
        const Utf8Character character = FirstUtf8Character(bytes);
        EXPECT_EQ(character.code, code);
        EXPECT_EQ(character.length, bytes.size());
    }
    std::string none;
    AppendUtf8(none, 0xD800);
    AppendUtf8(none, 0x110000);
    EXPECT_EQ(none, "\xEF\xBF\xBD\xEF\xBF\xBD") << "no character, as the replacement character";
}

TEST(Unicode, Utf16FromUtf8PairsWhatLiesPastThePlane)
{
    // U+1F4BF needs the pair D83D DCBF in UTF-16.
    EXPECT_EQ(Utf16FromUtf8("D:\\CAF\xC3\x89\xF0\x9F\x92\xBF"), u"D:\\CAF\u00C9\U0001F4BF");
    EXPECT_EQ(Utf16FromUtf8(""), u"");
    EXPECT_EQ(Utf16FromUtf8("ok\xC3"), std::nullopt) << "cut short at the end";
    EXPECT_EQ(Utf16FromUtf8("\xED\xB0\x80"), std::nullopt) << "a surrogate written as UTF-8";
}

TEST(Unicode, Utf8FromUtf16ReplacesLoneSurrogates)
{
    EXPECT_EQ(Utf8FromUtf16(u"D:\\\u00E9\U0001F600"), "D:\\\xC3\xA9\xF0\x9F\x98\x80");
    // DC00 before DBFF is a low half before a high one, so the two make no pair and each is
    // replaced.
    const char16_t lone[] = {0xD800, u'x', 0xDC00, 0xDBFF};
    EXPECT_EQ(Utf8FromUtf16(std::u16string_view(lone, 4)), "\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
