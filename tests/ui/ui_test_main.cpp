// Widget tests run inside one Qt application, on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef SCREEN_DPI
    // The screen's own pixels per inch, with Qt's scaling of its own off.
    qputenv("QT_FONT_DPI", SCREEN_DPI);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
#endif
    QApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
