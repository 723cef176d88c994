// What the test display shows, read from the X server (kept apart: Xlib's macros clash with GoogleTest).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 0xRRGGBB, row by row from the top; empty when there is no display.
struct Screen_Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

// The whole screen of the X server on `display` (":2").
Screen_Image Grab_Screen(const std::string& display);
bool Save_Bmp(const Screen_Image& image, const std::string& path);
