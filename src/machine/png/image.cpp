/*
 * Converts an Image to PNG bytes and back with libpng's simplified API. write_png encodes through
 * encode_png first, so a bad picture fails before any file is opened, then writes the bytes with
 * stdio; read_png turns any PNG libpng reads into packed 8-bit RGB bytes and then into Rgb pixels.
 */
#include "machine/image.h"

#include <png.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace orbi {
namespace {

// libpng's simplified API reports through png_image::message and needs no
// longjmp, which keeps C++ objects on this stack safe.
std::string png_message(const png_image& img) {
    // An empty message becomes "unknown error" so an error text never ends on a bare colon.
    return img.message[0] != '\0' ? std::string(img.message) : std::string("unknown error");
}

}  // namespace

Result<std::string> encode_png(const Image& img) {
    // A 640 x 200 picture must hold exactly 128000 pixels; any other count, or a zero or negative
    // side, is refused.
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() != static_cast<size_t>(img.width) * img.height)
        return Error{"The picture has no pixels.", "", 0};
    std::vector<uint8_t> bytes;
    // Three bytes per pixel in row-major order with no padding between rows.
    bytes.reserve(img.pixels.size() * 3);
    for (const Rgb& p : img.pixels) {
        bytes.push_back(p.r);
        bytes.push_back(p.g);
        bytes.push_back(p.b);
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(img.width);
    png.height = static_cast<png_uint_32>(img.height);
    png.format = PNG_FORMAT_RGB;
    // First pass sizes the buffer, second fills it.
    png_alloc_size_t size = 0;
    // Row stride 0 lets libpng derive the row length from width and format, 3 bytes per pixel,
    // which matches the packed buffer.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, bytes.data(), 0, nullptr)) {
        Error e{"Cannot encode the picture: " + png_message(png) + ".", "", 0};
        // The message is copied into the error before the libpng state is freed.
        png_image_free(&png);
        return e;
    }
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, bytes.data(), 0, nullptr)) {
        Error e{"Cannot encode the picture: " + png_message(png) + ".", "", 0};
        png_image_free(&png);
        return e;
    }
    // The second pass reports the size it actually wrote.
    out.resize(size);
    return out;
}

Status write_png(const Image& img, const std::string& path) {
    Result<std::string> bytes = encode_png(img);
    if (!bytes) return Error{"Cannot write " + path + ": " + bytes.error().message, path, 0};
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return Error{"Cannot write " + path + ": " + std::strerror(errno) + ".", path, 0};
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    // Saved before fclose, which may set errno itself.
    const int write_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return Ok{};
    // When the write succeeded, the failure came from fclose, so its errno names the reason;
    // otherwise the write's saved errno does.
    Error e{"Cannot write " + path + ": " + std::strerror(written ? errno : write_errno) + ".", path, 0};
    // Half a picture would pass for a whole one.
    std::remove(path.c_str());
    return e;
}

Result<Image> read_png(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return Error{"Cannot read " + path + ": " + png_message(png) + ".", path, 0};
    // Whatever the file holds (RGBA, grey, palette), hand it back as RGB;
    // transparency is composed over black.
    png.format = PNG_FORMAT_RGB;
    // Sized after the format is set to RGB, so the buffer is width x height x 3 bytes.
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
    const png_color black{0, 0, 0};
    if (!png_image_finish_read(&png, &black, bytes.data(), 0, nullptr)) {
        Error e{"Cannot read " + path + ": " + png_message(png) + ".", path, 0};
        png_image_free(&png);
        return e;
    }
    Image img;
    img.width = static_cast<int>(png.width);
    img.height = static_cast<int>(png.height);
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    // Pixel i takes the three bytes starting at 3 * i.
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = Rgb{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return img;
}

}  // namespace orbi
