// The dialog on a screen of 144 pixels per inch (150 %): the font grows
// with the screen, the layout with the font's text height, as on Linux.
#include "win32.h"
#include "win32_dialog_driver.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Scaling, FontAndLayoutGrowWithTheScreen)
{
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Stops the test, since every number below depends on this resolution.
    ASSERT_EQ(ppi, 144) << "the run sets the screen to 144 pixels per inch";

    Win32DialogDriver dialog;
    TForm1& form = dialog.Start("CD");
    // -11 * 144 / 96 is -16.5, which rounds away from zero to -17.
    EXPECT_EQ(form.Font()->Height(), -17) << "-11 at 96, rounded";
    LOGFONTA font{};
    GetObjectA(form.Font()->Handle(), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "Microsoft Sans Serif") << "the bitmap face's outline twin, sharp when grown";
    EXPECT_EQ(form.PixelsPerInch(), 144);
    // Layout follows the measured text height against the designed 13, not 144 / 96. A text height
    // of 20 would give about 1.54, and a left edge of 240 would become 369.
    const double ratio = form.TextHeight() / 13.0;
    // Keeps an unscaled form, with a ratio of 1, from passing all the checks below.
    EXPECT_GT(ratio, 1.2);

    auto scaled = [ratio](int designed) { return static_cast<int>(std::lround(designed * ratio)); };
    struct Expected
    {
        TControl* control;
        int left, top, width;
    };
    for (const Expected& e : {Expected{form.FileListBox1, 8, 16, 225}, Expected{form.DirectoryListBox1, 8, 48, 225},
                              Expected{form.DriveComboBox1, 8, 232, 225}, Expected{form.Button1, 240, 16, 73}}) {
        SCOPED_TRACE(e.control->Name());
        RECT rect{};
        GetWindowRect(e.control->Handle(), &rect);
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, scaled(e.left));
        EXPECT_EQ(rect.top, scaled(e.top));
        // The width is scaled by itself. At 20 / 13 a button from 240 to 313 would go from 369 to
        // 482, or 113 wide, but its width of 73 gives 112.
        EXPECT_EQ(rect.right - rect.left, scaled(e.width));
    }
    EXPECT_EQ(SendMessageA(form.DirectoryListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0), scaled(16));
    EXPECT_EQ(SendMessageA(form.FileListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0), scaled(13));
    RECT client{};
    GetClientRect(form.Handle(), &client);
    EXPECT_NEAR(client.right, 320 * ratio, 1.0) << "the client area grows as the layout did";
}

}  // namespace
