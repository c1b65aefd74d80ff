// The lines of a text, each with its own ending.
#include "profile/text/lines.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Lines
{
    std::vector<std::string> texts{""};
    std::vector<profile_text::LineSpan> spans;

    void LineUnit(char16_t unit, uint64_t) { texts.back() += static_cast<char>(unit); }
    void LineEnd(const profile_text::LineSpan& span)
    {
        spans.push_back(span);
        texts.emplace_back();
    }
};

Lines Split(const std::string& text, profile_text::LineSplitter& splitter)
{
    Lines lines;
    for (size_t at = 0; at < text.size(); ++at)
        splitter.Take(static_cast<unsigned char>(text[at]), at, at + 1, lines);
    splitter.Finish(text.size(), lines);
    lines.texts.pop_back();
    return lines;
}

TEST(ProfileTextLines, EndAtCrLfLfOrALoneCr)
{
    struct Case
    {
        std::string text;
        std::vector<std::string> texts;
        std::vector<profile_text::LineSpan> spans;
        std::string_view firstEnding;
        std::optional<bool> endsAtLineEnd;
    };
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, {{1, 3, true}, {4, 5, true}, {6, 7, true}, {8, 8, false}}, "\r\n",
         false},
        {"\r\r\n\n", {"", "", ""}, {{0, 1, true}, {1, 3, true}, {3, 4, true}}, "\r", true},
        {"x\r", {"x"}, {{1, 2, true}}, "\r", true},
        {"x\n\r", {"x", ""}, {{1, 2, true}, {2, 3, true}}, "\n", true},
        {"no ending", {"no ending"}, {{9, 9, false}}, "", false},
        {"", {}, {}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        profile_text::LineSplitter splitter;
        const Lines lines = Split(c.text, splitter);
        EXPECT_EQ(lines.texts, c.texts);
        EXPECT_EQ(lines.spans, c.spans);
        EXPECT_EQ(splitter.FirstEnding(), c.firstEnding);
        EXPECT_EQ(splitter.EndsAtLineEnd(), c.endsAtLineEnd);
    }
}

}  // namespace
