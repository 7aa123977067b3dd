// Xlib put-image of a CPU picture into the game window: one request stream, one round trip, and no
// buffer the size of the window left behind (the caller frees the picture once it is shown).
#if defined(BR_HAS_WINDOW) && defined(BR_HAS_X11)

#include "app/hosts/desktop/x11_picture.hpp"

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace br {

namespace {

int shift_of(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1u)) mask >>= 1, ++s;
    return mask == 0xffu ? s : -1;  // only 8-bit channels
}

}  // namespace

bool x11_likely() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver && std::string(driver) != "x11") return false;
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

bool x11_show(SDL_Window* window, std::vector<std::uint32_t>& pixels, glm::ivec2 size) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return false;
    if (attributes.map_state != IsViewable || attributes.width != size.x ||
        attributes.height != size.y || pixels.size() != static_cast<size_t>(size.x) * size.y)
        return false;
    const Visual* visual = attributes.visual;
    // A direct-colour visual maps the pixels through the window's colour map, as it does the GL
    // frames' pixels: the picture then looks as they will.
    if ((visual->c_class != TrueColor && visual->c_class != DirectColor) ||
        (attributes.depth != 24 && attributes.depth != 32))
        return false;
    const int r = shift_of(visual->red_mask), g = shift_of(visual->green_mask),
              b = shift_of(visual->blue_mask);
    if (r < 0 || g < 0 || b < 0) return false;
    if (r != kX11Layout.red || g != kX11Layout.green || b != kX11Layout.blue) {
        for (std::uint32_t& p : pixels) {
            p = (p >> kX11Layout.red & 0xffu) << r | (p >> kX11Layout.green & 0xffu) << g |
                (p >> kX11Layout.blue & 0xffu) << b;
        }
    }
    XImage* image =
        XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                     0, reinterpret_cast<char*>(pixels.data()), static_cast<unsigned>(size.x),
                     static_cast<unsigned>(size.y), 32, 0);
    if (!image) return false;
    // The pixels are in this machine's byte order; Xlib converts them if the server's differs.
    const std::uint32_t one = 1;
    image->byte_order = *reinterpret_cast<const unsigned char*>(&one) == 1 ? LSBFirst : MSBFirst;
    const bool ok = image->bits_per_pixel == 32 && image->bytes_per_line == size.x * 4;
    if (ok) {
        GC gc = XCreateGC(display, xwindow, 0, nullptr);
        XPutImage(display, xwindow, gc, image, 0, 0, 0, 0, static_cast<unsigned>(size.x),
                  static_cast<unsigned>(size.y));
        XFreeGC(display, gc);
        XSync(display, False);
    }
    image->data = nullptr;  // the caller's; XDestroyImage would free it
    XDestroyImage(image);
    return ok;
}

}  // namespace br

#else

#include "app/hosts/desktop/x11_picture.hpp"

namespace br {

bool x11_likely() {
    return false;
}

bool x11_show(SDL_Window*, std::vector<std::uint32_t>&, glm::ivec2) {
    return false;
}

}  // namespace br

#endif
