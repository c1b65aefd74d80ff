// Fonts as the form description sets them.
#pragma once

#include "exceptions.h"

#include <functional>

struct HFONT__;
using FontHandle = HFONT__*;

// Colours the form description may name: system colours carry the high bit.
constexpr int clWindowText = static_cast<int>(0x80000008);
constexpr int clBlack = 0;

class TFont
{
public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    using TFontStyles = int;

    TFont() = default;
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name);
    // Negative: the character height in pixels; positive: the cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    int Color() const { return color_; }
    void SetColor(int color);
    int Charset() const { return charset_; }
    void SetCharset(int charset);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // Whether a description or the program has set anything.
    bool Set() const { return set_; }
    // The face the system is asked for: the name, or a face that draws it
    // sharp at this height.
    AnsiString FaceShown() const;
    // The system's font for these settings, made when first asked for.
    FontHandle Handle() const;
    // The height of a line of text in it, in pixels.
    int TextHeight() const;

    // Called after every change.
    std::function<void()> OnChange;

private:
    void Changed();

    AnsiString name_ = "MS Sans Serif";
    int height_ = -11;
    int color_ = clWindowText;
    int charset_ = 1;
    TFontStyles style_ = 0;
    bool set_ = false;
    mutable FontHandle handle_ = nullptr;
};
