/*
 * Paints one owner-drawn row: a picture built from polygons, discs and lines, then the text beside
 * it. DrawRow clears the row, makes a Canvas as wide as the row is high and has Draw fill it with
 * the shapes of the chosen Picture; PictureOf gives the Picture for a drive type. Canvas and the
 * text code share the item's device context, so what Canvas selects into it is put back when
 * DrawRow returns.
 */
#include "row_drawing.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// The pictures are drawn on a 16-unit square scaled to the row's height,
// so that they are sharp at every size.
class Canvas
{
public:
    // The pen outlines each shape and grows with the picture: 1 pixel wide at size 16, 2 at size
    // 32, and never less than 1. It stays selected until the destructor runs.
    Canvas(HDC dc, int left, int top, int size) : dc_(dc), left_(left), top_(top), size_(size)
    {
        pen_ = CreatePen(PS_SOLID, std::max(1, size / 16), RGB(60, 60, 60));
        oldPen_ = SelectObject(dc_, pen_);
    }
    ~Canvas()
    {
        // The old pen goes back first, since GDI does not free a pen that is still selected.
        SelectObject(dc_, oldPen_);
        DeleteObject(pen_);
    }

    void Polygon(COLORREF fill, std::initializer_list<POINT> units)
    {
        std::vector<POINT> points;
        for (POINT unit : units)
            points.push_back(At(unit.x, unit.y));
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ old = SelectObject(dc_, brush);
        ::Polygon(dc_, points.data(), static_cast<int>(points.size()));
        SelectObject(dc_, old);
        DeleteObject(brush);
    }
    void Box(COLORREF fill, int x0, int y0, int x1, int y1) { Polygon(fill, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
    void Disc(COLORREF fill, int x0, int y0, int x1, int y1)
    {
        HBRUSH brush = CreateSolidBrush(fill);
        HGDIOBJ old = SelectObject(dc_, brush);
        const POINT a = At(x0, y0), b = At(x1, y1);
        Ellipse(dc_, a.x, a.y, b.x, b.y);
        SelectObject(dc_, old);
        DeleteObject(brush);
    }
    void Line(int x0, int y0, int x1, int y1)
    {
        const POINT a = At(x0, y0), b = At(x1, y1);
        MoveToEx(dc_, a.x, a.y, nullptr);
        LineTo(dc_, b.x, b.y);
    }

private:
    // Multiplies before it divides, to keep the fraction: at size 24, unit 8 lands at 192 / 16 =
    // 12, where taking 24 / 16 first would give 8.
    POINT At(int x, int y) const { return {left_ + x * size_ / 16, top_ + y * size_ / 16}; }

    HDC dc_;
    int left_, top_, size_;
    HPEN pen_;
    HGDIOBJ oldPen_;
};

void Draw(Canvas& c, Picture picture)
{
    const COLORREF grey = RGB(190, 190, 190);
    switch (picture) {
    case Picture::ClosedFolder:
        c.Polygon(RGB(230, 190, 80), {{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}});
        return;
    case Picture::OpenFolder:
        c.Box(RGB(200, 160, 60), 1, 3, 13, 13);
        c.Polygon(RGB(250, 215, 110), {{3, 7}, {15, 7}, {13, 13}, {1, 13}});
        return;
    case Picture::OpticalDrive:
        c.Disc(RGB(225, 225, 235), 2, 1, 15, 14);
        c.Disc(RGB(255, 255, 255), 6, 5, 10, 9);
        // Drawn last, so that it covers the discs from unit 8 down.
        c.Box(grey, 1, 8, 15, 13);
        return;
    case Picture::RemovableDrive:
        c.Box(RGB(70, 110, 200), 3, 2, 12, 13);
        c.Box(RGB(230, 230, 230), 5, 2, 10, 6);
        return;
    case Picture::NetworkDrive:
        c.Box(grey, 1, 5, 15, 12);
        c.Line(8, 12, 8, 15);
        c.Line(2, 15, 14, 15);
        return;
    case Picture::RamDrive:
        c.Box(RGB(40, 120, 60), 1, 5, 15, 11);
        for (int x = 3; x < 14; x += 3)
            c.Line(x, 11, x, 14);
        return;
    case Picture::FixedDrive:
        c.Box(grey, 1, 5, 15, 12);
        c.Box(RGB(60, 170, 60), 11, 9, 13, 10);
        return;
    }
}

}  // namespace

Picture PictureOf(DriveType type)
{
    switch (type) {
    case DriveType::Optical: return Picture::OpticalDrive;
    case DriveType::Removable: return Picture::RemovableDrive;
    case DriveType::Network: return Picture::NetworkDrive;
    case DriveType::Ram: return Picture::RamDrive;
    // Shares the return below, which also serves a value outside the enum.
    case DriveType::Fixed: break;
    }
    return Picture::FixedDrive;
}

void DrawRow(const DRAWITEMSTRUCT& item, Picture picture, int level, const std::string& text)
{
    HDC dc = item.hDC;
    const RECT& row = item.rcItem;
    const int size = std::max(1, static_cast<int>(row.bottom - row.top));
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // Clears the whole row, since the highlight lies only behind the text and one left from an
    // earlier state would stay.
    FillRect(dc, &row, GetSysColorBrush(COLOR_WINDOW));

    const int pictureLeft = row.left + 2 + level * size;
    Canvas canvas(dc, pictureLeft, row.top, size);
    Draw(canvas, picture);

    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // Four pixels wider than the text: with the picture at 2, size 16 and text 40 wide, the box
    // runs from 20 to 64 and the text from 22 to 62.
    RECT textBox{pictureLeft + size + 2, row.top, pictureLeft + size + 6 + extent.cx, row.bottom};
    FillRect(dc, &textBox, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textArea = textBox;
    textArea.left += 2;
    // DT_NOPREFIX keeps an ampersand in a name as a plain character.
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &textBox);
}
