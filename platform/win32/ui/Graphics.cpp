#include "Graphics.h"

#include "ascii_case.h"
#include "win32.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Far beyond any screen, and far from where the system's arithmetic overflows.
constexpr long long kMaxPixelSize = 1 << 16;
}

TFont::~TFont()
{
    if (handle_)
        DeleteObject(handle_);
}

void TFont::SetName(const AnsiString& name)
{
    name_ = name;
    Changed();
}

void TFont::SetHeight(int height)
{
    height_ = static_cast<int>(std::clamp<long long>(height, -kMaxPixelSize, kMaxPixelSize));
    Changed();
}

void TFont::SetColor(int color)
{
    color_ = color;
    Changed();
}

void TFont::SetCharset(int charset)
{
    charset_ = charset;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    style_ = style;
    Changed();
}

void TFont::Changed()
{
    set_ = true;
    if (handle_) {
        DeleteObject(handle_);
        handle_ = nullptr;
    }
    if (OnChange)
        OnChange();
}

AnsiString TFont::FaceShown() const
{
    // "MS Sans Serif" is a bitmap font drawn for its design height; grown
    // for a denser screen it is asked for by its outline twin, which the
    // system draws sharp at every height (a system without it picks the
    // nearest face).
    if (ascii_case::Equal(name_, "MS Sans Serif") && height_ != -11)
        return "Microsoft Sans Serif";
    return name_;
}

FontHandle TFont::Handle() const
{
    if (!handle_)
        handle_ = CreateFontA(height_, 0, 0, 0, (style_ & fsBold) ? FW_BOLD : FW_NORMAL, (style_ & fsItalic) != 0,
                              (style_ & fsUnderline) != 0, (style_ & fsStrikeOut) != 0, static_cast<BYTE>(charset_),
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                              FaceShown().c_str());
    return handle_;
}

int TFont::TextHeight() const
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, Handle());
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}
