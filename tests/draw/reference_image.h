// Rendered pictures checked against PNG references kept in tests/draw/references/.
#pragma once

#include "host/gfx/device.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace draw_fixture {

// An opaque image from a PNG file; nothing, with `error` set, when the file is missing or unreadable.
std::optional<host::gfx::image> Read_Png(const std::string& path, std::string* error);

struct Image_Difference {
    double close_fraction = 0; // of the pixels whose every channel is within the tolerance
    int worst = 0;             // largest channel difference
    int worst_x = 0, worst_y = 0;
};
// Compares the RGB of two images of the same size.
Image_Difference Compare(const host::gfx::image& actual, const host::gfx::image& reference, int tolerance);

// Checks `img` against <folder>/<name>.png (folder from the source root): every channel within 8 for at
// least 99.8 % of the pixels. On a mismatch the picture is kept as <name>.actual.png next to the test binary.
// With ZORTEKA_UPDATE_REFERENCES=1 in the environment the picture is written into the source tree
// as the new reference instead, and the check succeeds.
::testing::AssertionResult Matches_Reference(const std::string& name, const host::gfx::image& img,
                                             const std::string& folder = "tests/draw/references");

} // namespace draw_fixture
