#include "orbitool/bilevel_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string_view>
#include <vector>

namespace orbi::tool {
namespace {

// What libpng's callbacks reach. Plain data only: libpng leaves a failed
// write by longjmp, which must not pass over anything with a destructor.
struct Sink {
    const PieceSink* put;
    bool cut_short;
};

extern "C" void put_bytes(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (!(*sink->put)(std::string_view(reinterpret_cast<const char*>(data), size))) {
        sink->cut_short = true;
        png_error(png, "the output refused a piece");
    }
}

extern "C" void flush_nothing(png_structp) {}

// libpng's own messages say nothing the caller can act on; the failure is
// reported from the return value instead, without libpng's line on stderr.
extern "C" void no_warning(png_structp, png_const_charp) {}
extern "C" void stop_writing(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Everything that may fail inside libpng, in a frame of its own that holds
// nothing with a destructor, since a failure leaves it by longjmp.
void write_picture(png_structp png, png_infop info, int width, int height, const InkRow& row, uint8_t* line,
                   size_t bytes) {
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // A set bit is ink; in a grey PNG a set bit is white.
    png_set_invert_mono(png);
    for (int y = 0; y < height; ++y) {
        std::memset(line, 0, bytes);
        row(y, line);
        png_write_row(png, line);
    }
    png_write_end(png, nullptr);
}

// setjmp's frame, with nothing in it a longjmp could leave stale. False
// when libpng failed.
bool write_guarded(png_structp png, png_infop info, int width, int height, const InkRow& row, uint8_t* line,
                   size_t bytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    write_picture(png, info, width, height, row, line, bytes);
    return true;
}

}  // namespace

Status write_bilevel_png(int width, int height, const InkRow& row, const PieceSink& put) {
    if (width < 1 || height < 1) return Error{"A picture needs at least one pixel."};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_writing, no_warning);
    if (!png) return Error{"The picture could not be compressed."};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Error{"The picture could not be compressed."};
    }
    Sink sink{&put, false};
    png_set_write_fn(png, &sink, put_bytes, flush_nothing);
    // One row of 1-bit pixels, leftmost in the top bit.
    std::vector<uint8_t> line((static_cast<size_t>(width) + 7) / 8);
    const bool written = write_guarded(png, info, width, height, row, line.data(), line.size());
    png_destroy_write_struct(&png, &info);
    if (!written)
        return Error{sink.cut_short ? "The picture could not be written whole."
                                    : "The picture could not be compressed."};
    return Ok{};
}

}  // namespace orbi::tool
