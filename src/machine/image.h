#pragma once
// An RGB picture of what the display shows, and its PNG file.
#include <string>
#include <vector>

#include "common/result.h"
#include "machine/graphics.h"

namespace orbi {

struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row-major
    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Fails, naming the file, when it cannot be written whole; a part written
// before the failure is removed.
Status write_png(const Image& img, const std::string& path);
// The bytes of the PNG file write_png would write (8-bit RGB), for callers
// that put the file in place themselves.
Result<std::string> encode_png(const Image& img);
// For tests: reads an 8-bit RGB or RGBA PNG back.
Result<Image> read_png(const std::string& path);

}  // namespace orbi
