// Where the section and key are: what the writer edits and the reader reads.
#include "profile/text/key_finder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Location = profile_text::KeyLocation;
using profile_text::Encoding;
using namespace std::string_literals;

std::optional<Location> Located(const std::string& text)
{
    // The whole text goes in with one call, so the result of Feed, which only says whether to go
    // on, is not needed.
    profile_text::KeyFinder finder("Win98CD", "path");
    finder.Feed(text);
    return finder.Finish();
}

uint64_t After(const std::string& text, const std::string& part)
{
    // Finds the first match, so part must occur in the text and must not occur earlier than the
    // place meant.
    return text.find(part) + part.size();
}

TEST(ProfileTextLocation, TheKeysValueAndTheLineANewKeyWouldFollow)
{
    // The key in [A] has no blank before its equals sign, so After finds "path =" in the wanted
    // section.
    const std::string text = "[A]\npath=no\n[Win98CD]\n; note\n\n path = old \r\nnext=1\n";
    const std::optional<Location> location = Located(text);
    ASSERT_TRUE(location);
    // This is 29, after the comment and before the blank line. The line next=1 does not count, as
    // it comes after the key.
    EXPECT_EQ(location->section, (Location::Section{After(text, "; note\n"), true}));
    // The span is the raw value from 37 to 42, with its blanks but without the CR LF.
    EXPECT_EQ(location->key, (Location::Key{After(text, "path ="), After(text, " old "), true}));
    EXPECT_EQ(location->text.encoding, Encoding::Bytes);
    // The first ending in the text counts, not the CR LF of the key's own line.
    EXPECT_EQ(location->text.firstEnding, "\n");
}

TEST(ProfileTextLocation, AKeyLineWithoutEqualsTakesOneAtItsEnd)
{
    const std::string text = "[Win98CD]\r path \r[B]\r";
    const std::optional<Location> location = Located(text);
    ASSERT_TRUE(location);
    // Start and end are both 16, after the trailing blank: nothing is replaced, and the false says
    // that the equals sign has to be added.
    EXPECT_EQ(location->key, (Location::Key{After(text, " path "), After(text, " path "), false}));
    EXPECT_EQ(location->text.firstEnding, "\r");
}

TEST(ProfileTextLocation, TheSectionEndsAtTheNextHeader)
{
    const std::string text = "[Win98CD]\na=1\n\n[B]\npath=x\n";
    const std::optional<Location> location = Located(text);
    ASSERT_TRUE(location);
    // Offset 14, before the blank line that separates the two sections.
    EXPECT_EQ(location->section, (Location::Section{After(text, "a=1\n"), true}));
    EXPECT_EQ(location->key, std::nullopt);
}

TEST(ProfileTextLocation, WithoutTheSectionOnlyTheTextsEnd)
{
    for (const std::string& text : {std::string("[A]\nx=1"), std::string("[A]\nx=1\n"), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::optional<Location> location = Located(text);
        ASSERT_TRUE(location);
        EXPECT_EQ(location->section, std::nullopt);
        EXPECT_EQ(location->key, std::nullopt);
        EXPECT_EQ(location->text.end, text.size());
        // Tells whether a new section can start right at the end or the last line has to be ended
        // first.
        EXPECT_EQ(location->text.endsAtLineStart, text.ends_with('\n')) << "a UTF-8 mark alone is a line of its own";
    }
}

TEST(ProfileTextLocation, Utf16LeIsPlacedInBytes)
{
    std::string text = "\xFF\xFE";
    for (char c : std::string("[Win98CD]\r\npath=ab\r\n"))
        text += {c, '\0'};
    const std::optional<Location> location = Located(text);
    ASSERT_TRUE(location);
    EXPECT_EQ(location->text.encoding, Encoding::Utf16Le);
    // Offsets include the 2 bytes of the mark. "[Win98CD]\r\npath=" is 16 units, so the value
    // starts at byte 34, and its two units end at 38.
    EXPECT_EQ(location->key, (Location::Key{2 + 2 * 16, 2 + 2 * 18, true}));
    EXPECT_EQ(Located(text + "x"), location) << "the location was known before the half unit";
    // No header is complete here, so the finder still needs the text when it runs into the lone
    // byte.
    EXPECT_EQ(Located("\xFF\xFE[\0W\0x"s), std::nullopt) << "half a unit where the text is still read";
}

}  // namespace
