/*
 * Holds a font's name, height, colour and style and builds a QFont from them on request. SetName,
 * SetHeight, SetColor and SetStyle store the value and emit Changed even when it equals the old
 * one. Nothing built is kept, so ToQFont and TextHeight follow the fields as they are at each
 * call.
 */
#include "Graphics.h"

#include "font_match.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

namespace {
// Far beyond any screen, and far from where pixel arithmetic overflows.
constexpr long long kMaxPixelSize = 1 << 16;
}

TFont::TFont(QObject* owner) : QObject(owner), color_(clWindowText) {}

void TFont::SetName(const AnsiString& name) noexcept
{
    name_ = name;
    Q_EMIT Changed();
}

void TFont::SetHeight(int height) noexcept
{
    height_ = height;
    Q_EMIT Changed();
}

void TFont::SetColor(int color) noexcept
{
    color_ = color;
    Q_EMIT Changed();
}

void TFont::SetStyle(TFontStyles style) noexcept
{
    style_ = style;
    Q_EMIT Changed();
}

QFont TFont::ToQFont() const
{
    QFont font(QString::fromStdString(name_));
    bool sans = name_ == "MS Sans Serif" || name_ == "Tahoma" || name_ == "Arial";
    font.setStyleHint(sans ? QFont::SansSerif : QFont::AnyStyle);
    if (sans) {
        // The face Qt's own fallbacks would find first, without their cost.
        const std::optional<std::string> face = SansSerifFaceFor(name_, style_.testFlag(fsItalic));
        font.setFamilies(face ? QStringList{QString::fromStdString(*face)}
                              : QStringList{QString::fromStdString(name_), "Sans Serif"});
    }
    // The sign is dropped, so -11 and 11 both give 11 pixels. The absolute value is taken as long
    // long because that of the lowest int does not fit an int. A height of 0 becomes 1, as Qt
    // refuses a pixel size below 1.
    font.setPixelSize(static_cast<int>(std::clamp<long long>(std::llabs(height_), 1, kMaxPixelSize)));
    font.setBold(style_.testFlag(fsBold));
    font.setItalic(style_.testFlag(fsItalic));
    font.setUnderline(style_.testFlag(fsUnderline));
    font.setStrikeOut(style_.testFlag(fsStrikeOut));
    return font;
}

int TFont::TextHeight() const
{
    return QFontMetrics(ToQFont()).height();
}
