// Where the window opens: at its designed position when the whole window
// fits the screen's available area, otherwise moved just enough to fit.
#include "form_reader.h"
#include "test_form_fixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(WindowPosition, DesignedWhenItFitsElseMovedJustEnough)
{
    TestFormFixture fixture;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 800, 800)) << "the offscreen platform's screen";

    struct Case { const char* name; QPoint designed; QSize outer; QPoint opened; };
    const QSize dialog(328, 290);
    const Case cases[] = {
        {"fits", {328, 132}, dialog, {328, 132}},
        {"touches the corner", {472, 510}, dialog, {472, 510}},
        {"past the right edge", {700, 132}, dialog, {472, 132}},
        {"past the bottom", {328, 700}, dialog, {328, 510}},
        {"past both", {790, 790}, dialog, {472, 510}},
        {"before the top-left", {-50, -20}, dialog, {0, 0}},
        {"on no screen", {5000, -5000}, dialog, {472, 0}},
        // Its top-left corner, and so the start of its caption, stays on it.
        {"larger than the screen", {300, 200}, {1000, 900}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestForm form(nullptr);
        ApplyFormDescription(form, "object TestForm: TTestForm\n"
                                   "  Left = " + std::to_string(c.designed.x()) + "\n"
                                   "  Top = " + std::to_string(c.designed.y()) + "\n"
                                   "  Width = " + std::to_string(c.outer.width()) + "\n"
                                   "  Height = " + std::to_string(c.outer.height()) + "\n"
                                   "end\n");
        EXPECT_EQ(form.pos(), c.opened);
        EXPECT_EQ(form.Left(), c.opened.x());
        EXPECT_EQ(form.Top(), c.opened.y());
    }
}

}  // namespace
