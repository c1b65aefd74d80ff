// A screen of 144 pixels per inch, without Qt's own scaling: the form grows
// its font with the screen, then its layout as the font's text height did.
// Built into its own test program, whose screen has that many.
#include "dialog_fixture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Scaling, FormGrowsWithTheScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 144.0);
    DialogFixture fixture;
    TForm1& form = fixture.Start(fixture.cd());
    EXPECT_EQ(form.font().pixelSize(), 17) << "11 pixels at 96 per inch, rounded";
    const double ratio = QFontMetrics(form.font()).height() / 13.0;
    ASSERT_GT(ratio, 1.2);
    auto scaled = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    EXPECT_EQ(form.DirectoryListBox1->geometry(), QRect(scaled(8), scaled(48), scaled(225), scaled(177)));
    EXPECT_EQ(form.Button2->geometry(), QRect(scaled(240), scaled(48), scaled(73), scaled(25)));
    EXPECT_EQ(form.FileListBox1->ItemHeight(), scaled(13));
    EXPECT_EQ(form.size(), QSize(scaled(320), scaled(263)));
}

}  // namespace
