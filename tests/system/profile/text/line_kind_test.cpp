// What a line is to the reader, from its units alone.
#include "profile/text/line_kind.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using profile_text::LineIs;
using profile_text::LineKind;

struct Case
{
    // Holds no line end, because the classifier is told where a line stops by End.
    const char* line;
    bool keys;  // key lines are asked for: the line is in the section
    // The wanted flag says that the header or key has the name looked for. The last field is the
    // offset just past the first equals sign, and it is set for the wanted key only.
    LineKind kind;
};

TEST(ProfileTextLineKind, HeadersKeyLinesAndOthers)
{
    // In " PATH\v= x=y" the equals sign is the seventh unit, so the value is at 7, with its
    // leading blank still in it. The same text can change kind with the flag: "path=x" is a key
    // line inside the section and Other outside it.
    const Case cases[] = {
        {"", true, {LineIs::Blank, false, std::nullopt}},
        {" \t\v", true, {LineIs::Blank, false, std::nullopt}},
        {"[Win98CD]", false, {LineIs::Header, true, std::nullopt}},
        {" [ win98cd ] after", false, {LineIs::Header, true, std::nullopt}},
        {"[Win98CD] x]", false, {LineIs::Header, false, std::nullopt}},
        {"[Win98CD]]", true, {LineIs::Header, false, std::nullopt}},
        {"[Win 98CD]", false, {LineIs::Header, false, std::nullopt}},
        {"[path=x]", true, {LineIs::Header, false, std::nullopt}},
        {"[Win98CD", false, {LineIs::Other, false, std::nullopt}},
        {"[path", true, {LineIs::Key, false, std::nullopt}},
        {"; path=x", true, {LineIs::Other, false, std::nullopt}},
        {"path=x", false, {LineIs::Other, false, std::nullopt}},
        {"path=x", true, {LineIs::Key, true, 5}},
        {" PATH\v= x=y", true, {LineIs::Key, true, 7}},
        {" path ", true, {LineIs::Key, true, std::nullopt}},
        {"pa th=x", true, {LineIs::Key, false, std::nullopt}},
        {"other=path", true, {LineIs::Key, false, std::nullopt}},
        {"paths=x", true, {LineIs::Key, false, std::nullopt}},
    };
    // One classifier serves all rows, so Start has to clear what the line before left behind.
    profile_text::LineClassifier classifier(u"Win98CD", u"path");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.line)) + (c.keys ? " in the section" : ""));
        classifier.Start(c.keys);
        const std::string line = c.line;
        // Each unit comes with the offset after it, so the offset passed with the equals sign is
        // already where the value starts: 5 for "path=x".
        for (size_t at = 0; at < line.size(); ++at)
            classifier.Take(static_cast<unsigned char>(line[at]), at + 1);
        const LineKind kind = classifier.End();
        EXPECT_EQ(kind.is, c.kind.is);
        EXPECT_EQ(kind.wanted, c.kind.wanted);
        EXPECT_EQ(kind.valueAt, c.kind.valueAt);
    }
}

}  // namespace
