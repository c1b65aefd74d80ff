// How the lists draw their rows and their focus, read from their pixels.
#include "test_form_fixture.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QListView* ViewOf(TControl* control)
{
    return control->findChild<QListView*>();
}

QImage Drawn(QListView* view)
{
    // Only the viewport is grabbed, so positions in the image match what visualRect gives. The
    // format makes each pixel opaque, which lets it be compared directly with a palette colour.
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Gives the list the focus, in the active window, or takes it away.
void Focus(TTestForm& form, TControl* list, bool focused)
{
    // A widget has the focus only while its window is the active one, so the window comes first.
    QApplication::setActiveWindow(&form);
    if (focused)
        list->setFocus();
    else
        form.Button->setFocus();
    ASSERT_EQ(ViewOf(list)->hasFocus(), focused);
}

// The share of neighbouring pixels along a line that differ, as a dotted
// line's do; a solid line or none gives 0.
double DottedShare(const QImage& image, QPoint from, QPoint to)
{
    // The line must be horizontal or vertical and run right or down. On a slanting line, or one
    // that runs backwards, the loop could pass the end without meeting it.
    const QPoint step(to.x() > from.x() ? 1 : 0, to.y() > from.y() ? 1 : 0);
    int pairs = 0, differing = 0;
    for (QPoint at = from; at != to; at += step) {
        ++pairs;
        // Five pixels that alternate make four pairs, all differing, which gives 1. Five with a
        // single change of colour at the end give 0.25.
        differing += image.pixel(at) != image.pixel(at + step);
    }
    // A line of a single pixel has no pairs, and the division would have nothing to divide by.
    return pairs == 0 ? 0 : double(differing) / pairs;
}

double DottedFrameShare(const QImage& image, const QRect& rect)
{
    // The weakest side decides, so three dotted sides and a missing one give a low share, not
    // three quarters.
    return std::min({DottedShare(image, rect.topLeft(), rect.topRight()),
                     DottedShare(image, rect.bottomLeft(), rect.bottomRight()),
                     DottedShare(image, rect.topLeft(), rect.bottomLeft()),
                     DottedShare(image, rect.topRight(), rect.bottomRight())});
}

TEST(FocusDrawing, DottedMarkAroundTheFocusedRowOnly)
{
    TestFormFixture fixture;
    TTestForm& form = fixture.Create();
    struct Case { const char* name; TControl* list; int row; };
    const Case cases[] = {
        {"folder list, open folder", form.Folders, form.Folders->ItemIndex()},
        {"file list, its file", form.Files, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QListView* view = ViewOf(c.list);
        const QModelIndex index = view->model()->index(c.row, 0);
        Focus(form, c.list, true);
        // The mark belongs to the current row, so the row is set before its rectangle is taken and
        // drawn.
        view->setCurrentIndex(index);
        const QRect row = view->visualRect(index);
        // The two limits leave room for a few odd pixels, such as where text or a picture touches
        // the edge of the row.
        EXPECT_GT(DottedFrameShare(Drawn(view), row), 0.9) << "a dotted rectangle around the row";
        Focus(form, c.list, false);
        EXPECT_LT(DottedFrameShare(Drawn(view), row), 0.2) << "no mark without the focus";
    }
}

TEST(FocusDrawing, EmptyFocusedListMarksWhereItsRowWouldBe)
{
    TestFormFixture fixture;
    TTestForm& form = fixture.Create();
    form.Files->SetDirectory("SUB");  // which holds no file
    QListView* view = ViewOf(form.Files);
    ASSERT_EQ(view->model()->rowCount(), 0);
    // An empty list has no index to ask for a rectangle, so the first row's place is built from
    // the width of the viewport and the height of an item.
    const QRect rowArea(0, 0, view->viewport()->width(), form.Files->ItemHeight());

    Focus(form, form.Files, true);
    EXPECT_GT(DottedFrameShare(Drawn(view), rowArea), 0.9);
    Focus(form, form.Files, false);
    // A share of 0 would also fit a solid line, so here each pixel of the area is compared with
    // the background.
    const QImage unfocused = Drawn(view);
    const QRgb base = view->palette().color(QPalette::Base).rgb();
    for (int y = rowArea.top(); y <= rowArea.bottom(); ++y)
        for (int x = rowArea.left(); x <= rowArea.right(); ++x)
            ASSERT_EQ(unfocused.pixel(x, y), base) << "nothing drawn at " << x << "," << y;
}

// How closely the picture, drawn as it is on the list's background, matches
// the closest place in the part of the image: the largest difference of a
// colour channel there, 0 for the very same pixels.
int PictureDifference(const QImage& image, const QRect& part, const QIcon& icon, int size, const QColor& background)
{
    QImage picture(size, size, QImage::Format_RGB32);
    // Filled first, so that the picture's transparent parts blend with the same colour as in the
    // list.
    picture.fill(background);
    QPainter painter(&picture);
    icon.paint(&painter, picture.rect(), Qt::AlignCenter, QIcon::Normal);
    painter.end();
    // Starts at the largest difference a channel can have. If the part is smaller than the picture
    // no place is tried and this is returned, which fails a test that expects 0.
    int closest = 255;
    // The bottom of a QRect is its last row, hence the 1. A part 20 high from 0 has its bottom at
    // 19, so a picture of 16 is tried at tops 0 to 4.
    for (int top = part.top(); top + size <= part.bottom() + 1; ++top)
        for (int left = part.left(); left + size <= part.right() + 1; ++left) {
            int difference = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const QRgb a = image.pixel(left + x, top + y), b = picture.pixel(x, y);
                    difference = std::max({difference, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b))});
                }
            // The worst pixel judges each place, and the best place is the result, so one wrong
            // pixel is enough to keep a place from counting as 0.
            closest = std::min(closest, difference);
        }
    return closest;
}

TEST(FocusDrawing, SelectedRowHighlightsItsTextNotItsPicture)
{
    TestFormFixture fixture;
    TTestForm& form = fixture.Create();
    struct Case { const char* name; TControl* list; int row; bool hasPicture; };
    const Case cases[] = {
        {"folder list, open folder", form.Folders, form.Folders->ItemIndex(), true},
        {"file list, its file", form.Files, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QListView* view = ViewOf(c.list);
        const QModelIndex index = view->model()->index(c.row, 0);
        view->setCurrentIndex(index);
        // The row must be selected, not just current, or there would be no highlight to measure.
        ASSERT_TRUE(view->selectionModel()->isSelected(index));
        Focus(form, c.list, false);  // the focus mark aside
        const QImage image = Drawn(view);
        const QRect row = view->visualRect(index);
        const QRgb highlight = view->palette().color(QPalette::Highlight).rgb();

        // The columns of the row that show the highlight: one stretch, no
        // wider than the text needs.
        int first = -1, last = -1;
        // A column counts if it shows the highlight both at the middle and at the top of the row.
        // Strokes of the text cover some columns, but those are merely passed over, as only the
        // first and the last match are kept.
        for (int x = row.left(); x <= row.right(); ++x)
            if (image.pixel(x, row.center().y()) == highlight && image.pixel(x, row.top()) == highlight) {
                if (first < 0)
                    first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << "the selected row shows no highlight";
        const int textWidth = view->fontMetrics().horizontalAdvance(index.data().toString());
        // The 12 pixels allow for margins around the text.
        EXPECT_LE(last - first, textWidth + 12) << "the highlight is as wide as the text, not the row";
        if (c.hasPicture) {
            // Ends just before the highlight: with the row at 0 and the first highlighted column
            // at 20, it covers columns 0 to 19.
            const QRect beforeText(row.left(), row.top(), first - row.left(), row.height());
            EXPECT_EQ(PictureDifference(image, beforeText, index.data(Qt::DecorationRole).value<QIcon>(),
                                        view->iconSize().height(), view->palette().color(QPalette::Base)),
                      0)
                << "the picture is drawn as it is, before the highlight";
        }
    }
}

}  // namespace
