/*
 * Decides whether a rendered picture matches a stored PNG. Matches_Reference finds the reference
 * in the source tree, reads it with Read_Png, checks the size and lets Compare count the pixels
 * that are close enough; on a mismatch the picture is written beside the test binary for
 * inspection. With the update variable set to 1, the picture is written over the reference and
 * nothing is compared.
 */
#include "reference_image.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace draw_fixture {

namespace {

constexpr int Tolerance = 8;
// Strict enough that a missing outline ring (about 0.8 % of the picture) fails.
constexpr double Close_Enough = 0.998;

std::string Reference_Path(const std::string& folder, const std::string& name)
{
    return std::string(ZORTEKA_SOURCE_DIR) + "/" + folder + "/" + name + ".png";
}

// The folder comes from the link /proc/self/exe, which exists on Linux; if it cannot be read, the
// current directory is used.
std::string Actual_Path(const std::string& name)
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
    return (dir / (name + ".actual.png")).string();
}

int Channel(host::gfx::argb c, int shift)
{
    return int((c >> shift) & 0xFF);
}

} // namespace

std::optional<host::gfx::image> Read_Png(const std::string& path, std::string* error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        *error = path + ": " + png.message;
        return std::nullopt;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    // libpng converts whatever the file holds to three 8-bit samples per pixel.
    png.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        *error = path + ": " + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    host::gfx::image img;
    img.width = int(png.width);
    img.height = int(png.height);
    img.pixels.resize(std::size_t(img.width) * std::size_t(img.height));
    // Packs three bytes into one opaque ARGB value: 10, 20, 30 become 0xFF0A141E.
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = 0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 |
                        rgb[3 * i + 2];
    return img;
}

Image_Difference Compare(const host::gfx::image& actual, const host::gfx::image& reference, int tolerance)
{
    Image_Difference d;
    std::size_t close = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const host::gfx::argb a = actual.at(x, y), r = reference.at(x, y);
            int worst = 0;
            // The largest channel difference decides for the pixel: off by 3, 9 and 0 it counts as
            // 9 and misses a tolerance of 8.
            for (int shift : {16, 8, 0}) worst = std::max(worst, std::abs(Channel(a, shift) - Channel(r, shift)));
            if (worst <= tolerance) ++close;
            if (worst > d.worst) {
                d.worst = worst;
                d.worst_x = x;
                d.worst_y = y;
            }
        }
    // An empty picture counts as a full match, which avoids dividing 0 by 0.
    d.close_fraction = actual.pixels.empty() ? 1.0 : double(close) / double(actual.pixels.size());
    return d;
}

::testing::AssertionResult Matches_Reference(const std::string& name, const host::gfx::image& img,
                                             const std::string& folder)
{
    const std::string path = Reference_Path(folder, name);
    std::string error;
    const char* update = std::getenv("ZORTEKA_UPDATE_REFERENCES");
    if (update && std::strcmp(update, "1") == 0) {
        if (!host::gfx::write_png(path, img, &error)) return ::testing::AssertionFailure() << error;
        std::printf("wrote %s\n", path.c_str());
        return ::testing::AssertionSuccess();
    }
    const std::optional<host::gfx::image> reference = Read_Png(path, &error);
    if (!reference)
        return ::testing::AssertionFailure() << error << " (run with ZORTEKA_UPDATE_REFERENCES=1 to make it)";
    const std::string actual = Actual_Path(name);
    std::string kept;
    // This has to precede Compare, which reads the reference at the coordinates of the new picture
    // and checks no bounds itself.
    if (reference->width != img.width || reference->height != img.height) {
        kept = host::gfx::write_png(actual, img, &error) ? actual : error;
        return ::testing::AssertionFailure() << "the picture is " << img.width << " x " << img.height
                                             << ", the reference " << reference->width << " x "
                                             << reference->height << "; picture: " << kept;
    }
    const Image_Difference d = Compare(img, *reference, Tolerance);
    // For a 160 x 160 picture, 25600 pixels, up to 51 may lie outside the tolerance; 52 give
    // 0.99797 and fail.
    if (d.close_fraction >= Close_Enough) return ::testing::AssertionSuccess();
    kept = host::gfx::write_png(actual, img, &error) ? actual : error;
    return ::testing::AssertionFailure()
           << 100 * d.close_fraction << " % of the pixels within " << Tolerance << " of " << path
           << "; worst difference " << d.worst << " at (" << d.worst_x << ", " << d.worst_y << "); picture: "
           << kept;
}

} // namespace draw_fixture
