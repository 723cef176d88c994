/*
 * Copies the root window of an X display into a Screen_Image and writes such an image as a BMP
 * through SDL. Both sides use 0xRRGGBB words, so no channels are swapped in between.
 */
#include "screen_grab.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

Screen_Image Grab_Screen(const std::string& name)
{
    Screen_Image image;
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return image;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    // When the grab fails the image stays empty, and the display is still closed below.
    if (XImage* x = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap)) {
        image.w = attributes.width;
        image.h = attributes.height;
        image.pixels.resize(static_cast<std::size_t>(image.w) * image.h);
        for (int y = 0; y < image.h; ++y)
            for (int col = 0; col < image.w; ++col)
                image.pixels[static_cast<std::size_t>(y) * image.w + col] =
                    static_cast<std::uint32_t>(XGetPixel(x, col, y)) & 0xFFFFFF;
        XDestroyImage(x);
    }
    XCloseDisplay(display);
    return image;
}

bool Save_Bmp(const Screen_Image& image, const std::string& path)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.w, image.h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    // Copied row by row, because the surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < image.h; ++y)
        SDL_memcpy(static_cast<char*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch,
                   &image.pixels[static_cast<std::size_t>(y) * image.w], static_cast<std::size_t>(image.w) * 4);
    const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}
