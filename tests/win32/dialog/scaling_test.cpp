// The dialog on a screen of more pixels per inch than it was designed for
// (the run sets 120 or 144, 125 % or 150 %): the font grows with the
// screen, the layout with the font's text height, as on Linux.
#include "win32.h"
#include "win32_dialog_driver.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

int ScreenPixelsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi;
}

int RectHeight(const RECT& rect)
{
    return static_cast<int>(rect.bottom - rect.top);
}

// The drop-down list of this thread's combo box while it is shown.
BOOL CALLBACK FindDropDown(HWND window, LPARAM found)
{
    char name[32] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "ComboLBox") != 0 || !IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

class Scaling : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(ppi_, 96) << "the run sets the screen's pixels per inch (WINE_RUN_DPI)";
        form_ = &dialog_.Start("CD");
        ratio_ = form_->TextHeight() / 13.0;
    }

    int Scaled(int designed) const { return static_cast<int>(std::lround(designed * ratio_)); }

    const int ppi_ = ScreenPixelsPerInch();
    Win32DialogDriver dialog_;
    TForm1* form_ = nullptr;
    double ratio_ = 1;
};

TEST_F(Scaling, FontAndLayoutGrowWithTheScreen)
{
    EXPECT_EQ(form_->Font()->Height(), std::lround(-11.0 * ppi_ / 96)) << "-11 at 96, rounded";
    LOGFONTA font{};
    GetObjectA(form_->Font()->Handle(), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "Microsoft Sans Serif") << "the bitmap face's outline twin, sharp when grown";
    EXPECT_EQ(form_->PixelsPerInch(), ppi_);
    EXPECT_GT(ratio_, 1.1);

    struct Expected
    {
        TControl* control;
        int left, top, width;
    };
    for (const Expected& e : {Expected{form_->FileListBox1, 8, 16, 225}, Expected{form_->DirectoryListBox1, 8, 48, 225},
                              Expected{form_->DriveComboBox1, 8, 232, 225}, Expected{form_->Button1, 240, 16, 73}}) {
        SCOPED_TRACE(e.control->Name());
        RECT rect{};
        GetWindowRect(e.control->Handle(), &rect);
        MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, Scaled(e.left));
        EXPECT_EQ(rect.top, Scaled(e.top));
        EXPECT_EQ(rect.right - rect.left, Scaled(e.width));
    }
    EXPECT_EQ(SendMessageA(form_->DirectoryListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0), Scaled(16));
    EXPECT_EQ(SendMessageA(form_->FileListBox1->Handle(), LB_GETITEMHEIGHT, 0, 0), Scaled(13));
    RECT client{};
    GetClientRect(form_->Handle(), &client);
    EXPECT_NEAR(client.right, 320 * ratio_, 1.0) << "the client area grows as the layout did";
}

TEST_F(Scaling, DriveBoxRowsAreAsHighAsItsField)
{
    const HWND box = form_->DriveComboBox1->Handle();
    const int field = static_cast<int>(SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    RECT closed{};
    GetWindowRect(box, &closed);
    // The field is what the system leaves of the closed box inside its
    // frame; the system may keep it a little higher than designed for the font.
    EXPECT_GE(RectHeight(closed), Scaled(19));
    EXPECT_GT(field, form_->TextHeight()) << "the text has room in the field";
    EXPECT_EQ(SendMessageA(box, CB_GETITEMHEIGHT, 0, 0), field) << "the open list's rows";

    SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDropDown, reinterpret_cast<LPARAM>(&list));
    ASSERT_TRUE(list) << "the box shows no list";
    const LRESULT rows = SendMessageA(list, LB_GETCOUNT, 0, 0);
    EXPECT_GE(rows, 2) << "C: and Wine's Z: at least";
    for (LRESULT row = 0; row < rows; ++row) {
        RECT rect{};
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(RectHeight(rect), field) << "row " << row;
    }
    SendMessageA(box, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
