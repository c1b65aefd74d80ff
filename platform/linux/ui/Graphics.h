// Fonts as the form description sets them.
#pragma once

#include "exceptions.h"

#include <QFont>
#include <QObject>

class TFont : public QObject
{
    Q_OBJECT

public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)

    explicit TFont(QObject* owner);

    // The form reader checks a value in full before it calls a setter:
    // none throws.
    const AnsiString& Name() const { return name_; }
    void SetName(const AnsiString& name) noexcept;
    // Negative: the character height in pixels; positive: the cell height.
    int Height() const { return height_; }
    void SetHeight(int height) noexcept;
    int Color() const { return color_; }
    void SetColor(int color) noexcept;
    int Charset() const { return charset_; }
    void SetCharset(int charset) noexcept { charset_ = charset; }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style) noexcept;

    // The font to draw with; the class library's face names fall back to the
    // desktop's faces of the same kind.
    QFont ToQFont() const;
    // The height of a line of text in it, in pixels.
    int TextHeight() const;

Q_SIGNALS:
    void Changed();

private:
    AnsiString name_ = "MS Sans Serif";
    int height_ = -11;
    int color_;
    int charset_ = 1;
    TFontStyles style_;
};

// Colours the form description may name.
constexpr int clWindowText = static_cast<int>(0x80000008);
constexpr int clBlack = 0;
