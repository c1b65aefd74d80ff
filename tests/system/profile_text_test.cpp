#include "profile_text.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

struct Case
{
    // Becomes the end of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A std::string, so that the NUL bytes of the UTF-16 and binary cases count as content instead
    // of ending the text.
    std::string before;
    std::string after;  // with path=D:\WIN98 written into [Win98CD]
};

class ProfileTextTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ProfileTextTest, WritesOnlyTheOneLine)
{
    const Case& c = GetParam();
    EXPECT_EQ(profile_text::WithKey(c.before, "Win98CD", "path", "D:\\WIN98"), c.after);
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kBom = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileTextTest,
    ::testing::Values(
        Case{"NewFile", "", "[Win98CD]\npath=D:\\WIN98\n"},
        Case{"NewSectionAtEnd", "[Other]\na=1\n", "[Other]\na=1\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"ReplaceInPlace", "[Win98CD]\npath=E:\\OLD\nother=2\n[X]\npath=keep\n",
             "[Win98CD]\npath=D:\\WIN98\nother=2\n[X]\npath=keep\n"},
        Case{"NamesIgnoreCaseAndBlanks", "  [ win98cd ]  \n  PATH =E:\\OLD\n",
             "  [ win98cd ]  \n  PATH =D:\\WIN98\n"},
        Case{"FirstDuplicateSectionAndKeyWin", "[Win98CD]\npath=1\npath=2\n[Win98CD]\npath=3\n",
             "[Win98CD]\npath=D:\\WIN98\npath=2\n[Win98CD]\npath=3\n"},
        Case{"NewKeyAfterLastKeyOfSection", "[Win98CD]\na=1\n\n; note\n[Next]\nb=2\n",
             "[Win98CD]\na=1\npath=D:\\WIN98\n\n; note\n[Next]\nb=2\n"},
        Case{"NewKeyInEmptySectionAfterHeader", "[Win98CD]\n\n[Next]\n", "[Win98CD]\npath=D:\\WIN98\n\n[Next]\n"},
        Case{"CommentsBlankAndUnknownLinesKept", "; head\n\ngarbage line\n[Win98CD]\n;path=no\npath=old\n",
             "; head\n\ngarbage line\n[Win98CD]\n;path=no\npath=D:\\WIN98\n"},
        Case{"ByteOrderMarkKept", kBom + "[Win98CD]\npath=old\n", kBom + "[Win98CD]\npath=D:\\WIN98\n"},
        Case{"ByteOrderMarkBeforeOtherSection", kBom + "[A]\n", kBom + "[A]\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"CrLfStaysCrLf", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[Win98CD]\r\npath=D:\\WIN98\r\n"},
        Case{"CrLfReplace", "[Win98CD]\r\npath=old\r\n", "[Win98CD]\r\npath=D:\\WIN98\r\n"},
        Case{"NoNewlineAtEndNewSection", "[A]\nx=1", "[A]\nx=1\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"NoNewlineAtEndNewKey", "[Win98CD]\nx=1", "[Win98CD]\nx=1\npath=D:\\WIN98\n"},
        Case{"NoNewlineAtEndReplace", "[Win98CD]\npath=old", "[Win98CD]\npath=D:\\WIN98"},
        Case{"LoneCarriageReturnAtEnd", "[Win98CD]\nx=1\r", "[Win98CD]\nx=1\r\npath=D:\\WIN98\n"},
        Case{"BinaryBytesAndNulsKept", "\0\xff\x01junk\n[Win98CD]\npath=old\n\xfe\0tail"s,
             "\0\xff\x01junk\n[Win98CD]\npath=D:\\WIN98\n\xfe\0tail"s},
        Case{"MegabyteLineKept", "[A]\nk=" + std::string(1 << 20, 'x') + "\n",
             "[A]\nk=" + std::string(1 << 20, 'x') + "\n[Win98CD]\npath=D:\\WIN98\n"},
        Case{"MixedLineEndingsKeepTheirOwn", "[Win98CD]\r\na=1\nb=2\r\n[B]\n",
             "[Win98CD]\r\na=1\nb=2\r\npath=D:\\WIN98\r\n[B]\n"},
        Case{"KeyInsideOtherSectionIgnored", "[A]\npath=a\n", "[A]\npath=a\n[Win98CD]\npath=D:\\WIN98\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line break in a part would split its line: the value "a\nb" would leave "path=a" and a
// separate line "b".
TEST(ProfileTextWritable, RefusesLineBreaksAndNul)
{
    EXPECT_TRUE(profile_text::IsWritable("Win98CD", "path", "D:\\WIN98"));
    EXPECT_TRUE(profile_text::IsWritable("Win98CD", "path", ""));
    // The third string needs its length given, since a plain literal would end at the NUL and test
    // only "a".
    for (std::string bad : {std::string("a\rb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(profile_text::IsWritable("Win98CD", "path", bad));
        EXPECT_FALSE(profile_text::IsWritable(bad, "path", "v"));
        EXPECT_FALSE(profile_text::IsWritable("Win98CD", bad, "v"));
    }
}

}  // namespace
