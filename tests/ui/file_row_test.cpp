// The dialog's one-row file list, read from its pixels.
#include "dialog_fixture.h"

#include <QApplication>
#include <QImage>
#include <QListView>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// At its designed 17 pixels, the file's name is drawn clear of the focus
// mark around its row, and the descenders of "precopy2.cab" with a pixel
// between. (The row is 13 pixels, the mark takes the first and the last, and
// the name's ink takes 10 of the 11 between: the pixel to spare goes below.)
TEST(FileRow, TheNameKeepsClearOfTheFocusMark)
{
    DialogFixture fixture;
    WriteFile(fixture.cd() + "/WIN98/precopy2.cab", "");
    unlink((fixture.cd() + "/WIN98/PRECOPY2.CAB").c_str());
    TForm1& form = fixture.Start(fixture.cd() + "/WIN98");
    auto* view = form.FileListBox1->findChild<QListView*>();
    ASSERT_EQ(form.FileListBox1->height(), 17);
    ASSERT_EQ(view->model()->rowCount(), 1);
    const QRect row = view->visualRect(view->model()->index(0, 0));
    const QImage drawn = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = view->palette().color(QPalette::Base).rgb();
    int top = row.bottom() + 1, bottom = row.top() - 1;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x)
            if (drawn.pixel(x, y) != base)
                top = std::min(top, y), bottom = std::max(bottom, y);
    ASSERT_LE(top, bottom) << "no name drawn";
    EXPECT_GE(top, row.top() + 1) << "the name's top is on the mark's top edge";
    EXPECT_LE(bottom, row.bottom() - 2) << "the descenders are on or next to the mark's bottom edge";
}

}  // namespace
