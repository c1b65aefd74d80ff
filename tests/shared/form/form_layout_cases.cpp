// What a form does with its controls once it is read, the same on both
// platforms: the tab order, and the growth for a screen of another
// resolution than the designed one.
#include "form_layout.h"
#include "form_reader_platform.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Puts each line right below its component's header, so two lines for one component end up in
// reverse order: Left then Width for Button gives Width above Left. The header has to be in the
// text, since the place of insertion is counted from it.
std::string WithComponentLines(std::string text, const std::vector<std::pair<std::string, std::string>>& lines)
{
    for (const auto& [component, line] : lines) {
        const std::string header = "object " + component + ": ";
        text.insert(text.find('\n', text.find(header)) + 1, "    " + line + "\n");
    }
    return text;
}

TEST(FormLayout, TabOrderIsByTabOrderThenCreationOrder)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    // Folders and DriveBox share 0, so their order falls back on creation, where Folders comes
    // first. Files was created first of all but goes last with its 2.
    platform.Apply(*form, WithComponentLines(Description(), {{"Files", "TabOrder = 2"},
                                                             {"Folders", "TabOrder = 0"},
                                                             {"DriveBox", "TabOrder = 0"},
                                                             {"Button", "TabOrder = 1"}}));
    const std::vector<TControl*> expected = {form->Folders, form->DriveBox, form->Button, form->Files};
    EXPECT_EQ(InTabOrder(*form), expected);
}

TEST(FormLayout, NoTabOrderKeepsTheCreationOrder)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    platform.Apply(*form, Description());
    // Creation follows the order of the objects in Description().
    const std::vector<TControl*> expected = {form->Files, form->Folders, form->DriveBox, form->Button};
    EXPECT_EQ(InTabOrder(*form), expected);
}

// The tests' screen is the designed 96 pixels per inch: the form is scaled
// here for one of twice as many.
TEST(FormLayout, OnAScreenOfAnotherResolutionTheFontThenTheLayoutGrow)
{
    FormReaderPlatform platform;
    auto form = platform.NewForm();
    platform.Apply(*form, WithComponentLines(Description("  PixelsPerInch = 96\n  TextHeight = 13\n"),
                                             {{"Button", "Left = 100"}, {"Button", "Width = 73"}}));
    ScaleForScreen(*form, 192);
    // Twice the designed 96, so the font height of -11 becomes -11 * 192 / 96 = -22.
    EXPECT_EQ(form->Font()->Height(), -22) << "-11 at 96";
    EXPECT_EQ(form->PixelsPerInch(), 192);
    EXPECT_EQ(form->TextHeight(), form->Font()->TextHeight()) << "the text height of the grown font";
    // The layout grows by the ratio of the text heights, not of the resolutions, because a font's
    // text height need not double exactly. Were the grown font 25 high, the ratio would be 25 /
    // 13, and Left = 100 would become 192 and Width = 73 would become 140.
    const double ratio = form->TextHeight() / 13.0;
    // Rules out a ratio near 1, with which the two checks below would pass although hardly
    // anything had grown.
    EXPECT_GT(ratio, 1.5);
    EXPECT_EQ(form->Button->Left(), std::lround(100 * ratio));
    EXPECT_EQ(form->Button->Width(), std::lround(73 * ratio));
}

TEST(FormLayout, NothingGrowsWithoutAnotherResolutionOrADesignedOne)
{
    struct Case { const char* what; std::string design; int screenPpi; };
    // The first row asks for the resolution the form already has. The others ask for 192 but take
    // away a number the growth is worked out from: a designed resolution above zero, or a text
    // height to divide by.
    const Case cases[] = {
        {"the designed resolution", "", 96},
        {"no designed resolution", "  PixelsPerInch = 0\n", 192},
        {"no designed text height", "  TextHeight = 0\n", 192},
        {"a designed resolution below zero", "  PixelsPerInch = -96\n", 192},
    };
    FormReaderPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = platform.NewForm();
        platform.Apply(*form, WithComponentLines(Description(c.design), {{"Button", "Left = 100"}}));
        // Read after the description is applied, so a row's own 0 or -96 is what must still be
        // there after the call.
        const int ppi = form->PixelsPerInch(), textHeight = form->TextHeight();
        ScaleForScreen(*form, c.screenPpi);
        EXPECT_EQ(form->Font()->Height(), -11);
        EXPECT_EQ(form->Button->Left(), 100);
        EXPECT_EQ(form->PixelsPerInch(), ppi);
        EXPECT_EQ(form->TextHeight(), textHeight);
    }
}

}  // namespace
