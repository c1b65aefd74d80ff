// The drive pictures stand out from the list they are drawn on, in the
// light scheme and in the dark one.
#include "color_scheme.h"
#include "pictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& colour)
{
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The share of a picture's pixels, drawn on the colour, that stand out from
// it by the contrast that WCAG asks of graphics (3:1).
double ShareThatStandsOut(const QIcon& picture, const QColor& ground)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(ground);
    {
        QPainter painter(&image);
        picture.paint(&painter, image.rect());
    }
    int drawn = 0, standing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == ground)
                continue;
            ++drawn;
            standing += Contrast(pixel, ground) >= 3;
        }
    return drawn ? double(standing) / drawn : 0;
}

struct Picture
{
    const char* name;
    DriveType type;
};

void PrintTo(const Picture& row, std::ostream* out)
{
    *out << row.name;
}

class DrivePicture : public testing::TestWithParam<Picture> {};

TEST_P(DrivePicture, StandsOutInBothSchemes)
{
    const QIcon picture = pictures::ForDrive(GetParam().type);
    const QColor light = QApplication::style()->standardPalette().color(QPalette::Base);
    const QColor dark = DarkPalette().color(QPalette::Base);
    // At least its outline: a quarter of what it draws.
    EXPECT_GE(ShareThatStandsOut(picture, light), 0.25) << "light";
    EXPECT_GE(ShareThatStandsOut(picture, dark), 0.25) << "dark";
}

INSTANTIATE_TEST_SUITE_P(Drives, DrivePicture,
                         testing::Values(Picture{"Fixed", DriveType::Fixed}, Picture{"Optical", DriveType::Optical},
                                         Picture{"Removable", DriveType::Removable},
                                         Picture{"Network", DriveType::Network}, Picture{"Ram", DriveType::Ram}),
                         [](const testing::TestParamInfo<Picture>& info) { return info.param.name; });

}  // namespace
