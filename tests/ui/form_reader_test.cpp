#include "form_reader.h"
#include "form_reader_platform.h"
#include "test_form_fixture.h"

#include <gtest/gtest.h>

namespace {

std::string ErrorOf(TTestForm& form, const std::string& text)
{
    try {
        ApplyFormDescription(form, text);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

// The font that Qt draws with takes the styles: the cases shared with Windows check the rest.
TEST(FormReader, FontStylesReachTheDrawnFont)
{
    TestFormFixture fixture;
    TTestForm form(nullptr);
    ApplyFormDescription(form, Description("  Font.Style = [fsBold, fsUnderline]\n"));
    EXPECT_TRUE(form.font().bold());
    EXPECT_TRUE(form.font().underline());
    EXPECT_FALSE(form.font().italic());
}

// Found by fuzzing: an outer size near the end of the int range overflowed
// when the frame was taken off it.
TEST(FormReader, ExtremeNumbersAreHarmless)
{
    TestFormFixture fixture;
    for (const char* property : {"Left", "Top", "Width", "Height", "PixelsPerInch", "TextHeight", "Font.Height",
                                 "Files.Left", "Files.ItemHeight"})
        for (const char* number : {"-2147483648", "2147483647", "0"}) {
            SCOPED_TRACE(std::string(property) + " = " + number);
            TTestForm form(nullptr);
            const std::string_view name(property);
            const std::string text =
                name.starts_with("Files.")
                    ? WithComponentLine("Files", std::string(name.substr(6)) + " = " + number)
                    : Description("  " + std::string(name) + " = " + number + "\n");
            EXPECT_EQ(ErrorOf(form, text), "");
            EXPECT_GE(form.width(), 0);
            EXPECT_LE(form.width(), QWIDGETSIZE_MAX);
            EXPECT_GE(form.height(), 0);
            EXPECT_LE(form.height(), QWIDGETSIZE_MAX);
        }
}


}  // namespace
