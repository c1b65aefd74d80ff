// Reads the icon that an X window offers to task bars and switchers
// (_NET_WM_ICON):
//
//   xicon WINDOW-ID         prints each size it holds, "WIDTHxHEIGHT", one a line
//   xicon WINDOW-ID SIZE    writes that size's pixels, 32-bit ARGB words in
//                           the machine's order, row after row
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: xicon WINDOW-ID [SIZE]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xicon: cannot open the display\n");
        return 1;
    }
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 24, False,
                           XA_CARDINAL, &type, &format, &count, &left, &data) != Success || !data) {
        std::fprintf(stderr, "xicon: the window has no icon\n");
        return 1;
    }
    // Xlib hands 32-bit items as longs.
    const auto* words = reinterpret_cast<const unsigned long*>(data);
    const unsigned long wanted = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0;
    bool found = false;
    for (unsigned long at = 0; at + 1 < count; at += 2 + words[at] * words[at + 1]) {
        const unsigned long width = words[at], height = words[at + 1];
        if (at + 2 + width * height > count)
            break;
        if (!wanted) {
            std::printf("%lux%lu\n", width, height);
        } else if (width == wanted && height == wanted) {
            std::vector<uint32_t> pixels(words + at + 2, words + at + 2 + width * height);
            std::fwrite(pixels.data(), sizeof(uint32_t), pixels.size(), stdout);
            found = true;
            break;
        }
    }
    XFree(data);
    XCloseDisplay(display);
    return wanted && !found ? 1 : 0;
}
