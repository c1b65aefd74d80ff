// The window icon's bare pixels, made at build time without Qt, hold what
// Qt's own image reader reads from the rendered PNG files.
#include "temp_dir.h"

#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(WindowIcon, BarePixelsAreThoseOfTheRenderedImage)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string name = std::string(ICONS_DIR) + "/win98cd-" + std::to_string(size);
        const QImage image = QImage(QString::fromStdString(name + ".png")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        const std::string pixels = ReadFile(name + ".argb");
        ASSERT_EQ(pixels.size(), size_t(size) * size * 4);
        for (int y = 0; y < size; ++y)
            ASSERT_EQ(std::memcmp(image.constScanLine(y), pixels.data() + size_t(y) * size * 4, size_t(size) * 4), 0)
                << "row " << y;
    }
}

}  // namespace
