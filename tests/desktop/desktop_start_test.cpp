// The start's choices, each row in a process of its own, since Qt reads the
// screen's settings once: the font scaling reaches the form as pixels per inch.
#include "desktop_start.h"

#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

struct ScalingCase {
    const char* name;
    const char* fontDpi;
    double devicePixelRatio;
    double pixelsPerInch;
};

class FontScaling : public testing::TestWithParam<ScalingCase>
{
};

// Whole steps stay Qt's device pixel ratio; what is left over comes to the
// form as pixels per inch, which it scales itself for.
// What the screen looks like to the form after the start, in a child.
std::pair<double, double> ScreenAfterStart(const char* fontDpi)
{
    int report[2];
    if (pipe(report) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_FONT_DPI", fontDpi, 1);
        int argc = 1;
        char name[] = "desktop_session_tests";
        char* argv[] = {name, nullptr};
        DesktopStart desktop(argc, argv);
        QApplication qt(argc, argv);
        desktop.Started(qt);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double seen[2] = {screen->devicePixelRatio(), screen->logicalDotsPerInchY()};
        _exit(write(report[1], seen, sizeof seen) == sizeof seen ? 0 : 1);
    }
    close(report[1]);
    double seen[2] = {};
    const bool read_all = read(report[0], seen, sizeof seen) == sizeof seen;
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(read_all && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not report";
    return {seen[0], seen[1]};
}

// Whole steps stay Qt's device pixel ratio; what is left over comes to the
// form as pixels per inch, which it scales itself for.
TEST_P(FontScaling, FractionComesAsPixelsPerInch)
{
    const ScalingCase& row = GetParam();
    const auto [devicePixelRatio, pixelsPerInch] = ScreenAfterStart(row.fontDpi);
    EXPECT_EQ(devicePixelRatio, row.devicePixelRatio);
    EXPECT_EQ(pixelsPerInch, row.pixelsPerInch);
}

INSTANTIATE_TEST_SUITE_P(Screens, FontScaling,
                         testing::Values(ScalingCase{"unscaled", "96", 1, 96}, ScalingCase{"text125", "120", 1, 120},
                                         ScalingCase{"text150", "144", 1, 144}, ScalingCase{"double", "192", 2, 96},
                                         ScalingCase{"double125", "240", 2, 120}),
                         [](const testing::TestParamInfo<ScalingCase>& info) { return info.param.name; });

}  // namespace
