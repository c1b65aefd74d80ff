// Prints the colour of one pixel of an X window as "R G B" (0-255 each),
// to tell a light window from a dark one.
//
//   xpixel WINDOW-ID X Y
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: xpixel WINDOW-ID X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xpixel: cannot open the display\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XImage* image = XGetImage(display, window, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "xpixel: cannot read the window\n");
        return 1;
    }
    XColor color{};
    color.pixel = XGetPixel(image, 0, 0);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    XQueryColor(display, attributes.colormap, &color);
    std::printf("%d %d %d\n", color.red >> 8, color.green >> 8, color.blue >> 8);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
