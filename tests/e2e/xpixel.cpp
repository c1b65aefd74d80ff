// Prints the colour of one pixel of an X window as "R G B" (0-255 each),
// to tell a light window from a dark one; or, without a point, the window's
// size and a digest of all its pixels, to tell whether two windows look
// the same.
//
//   xpixel WINDOW-ID [X Y]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: xpixel WINDOW-ID [X Y]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xpixel: cannot open the display\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "xpixel: no such window\n");
        return 1;
    }
    const bool whole = argc == 2;
    const int x = whole ? 0 : std::atoi(argv[2]), y = whole ? 0 : std::atoi(argv[3]);
    const unsigned width = whole ? attributes.width : 1, height = whole ? attributes.height : 1;
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "xpixel: cannot read the window\n");
        return 1;
    }
    if (whole) {
        // FNV-1a over the pixels, row by row.
        uint64_t digest = 14695981039346656037ull;
        for (unsigned row = 0; row < height; ++row)
            for (unsigned column = 0; column < width; ++column) {
                digest ^= XGetPixel(image, static_cast<int>(column), static_cast<int>(row));
                digest *= 1099511628211ull;
            }
        std::printf("%ux%u %016llx\n", width, height, static_cast<unsigned long long>(digest));
    } else {
        XColor color{};
        color.pixel = XGetPixel(image, 0, 0);
        XQueryColor(display, attributes.colormap, &color);
        std::printf("%d %d %d\n", color.red >> 8, color.green >> 8, color.blue >> 8);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
