/*
 * Writes a one-bit greyscale PNG as a series of byte pieces handed to a sink: first the signature,
 * then an IHDR chunk, then the rows compressed by zlib into IDAT chunks, and finally IEND.
 * write_bilevel_png asks the InkRow callback for each row's packed bits, inverts them and feeds
 * them to a Deflater. The Deflater emits an IDAT chunk each time its 64 KiB buffer fills, and the
 * rest when the stream finishes. If the sink refuses any piece, the run stops with an error.
 */
#include "tool/bilevel_png.h"

#include <zlib.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace orbi::tool {
namespace {

// Appends v big-endian, most significant byte first, as PNG's length and CRC fields require; the
// IHDR length 13 becomes the bytes 00 00 00 0D.
void put_u32(std::string& out, uint32_t v) {
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

// A chunk: its length, type and data, then the CRC of type and data.
bool put_chunk(const PieceSink& put, const char* type, std::string_view data) {
    std::string chunk;
    chunk.reserve(12 + data.size());
    put_u32(chunk, static_cast<uint32_t>(data.size()));
    chunk.append(type, 4);
    chunk.append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    // Starts 4 bytes in, past the length field, because the CRC covers only the type and the data
    // (4 + size bytes); an empty IEND gives a 12-byte chunk.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(4 + data.size()));
    put_u32(chunk, static_cast<uint32_t>(crc));
    return put(chunk);
}

// Compresses the rows into IDAT chunks of at most this many bytes.
constexpr size_t k_idat_size = 1 << 16;

class Deflater {
public:
    Deflater() { ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~Deflater() {
        if (ok_) deflateEnd(&z_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    bool ok() const { return ok_; }

    // Feeds `in` (all of it); finishes the stream when `last`. Full chunks
    // go to `put` as they fill.
    bool feed(const uint8_t* in, size_t size, bool last, const PieceSink& put) {
        z_.next_in = const_cast<Bytef*>(in);
        z_.avail_in = static_cast<uInt>(size);
        for (;;) {
            // A buffer left full by the previous pass goes out as an IDAT chunk before deflate is
            // given more room.
            if (out_.size() == k_idat_size && !flush(put)) return false;
            const size_t used = out_.size();
            // Grows the buffer to full size so deflate writes after the bytes already held, then
            // shrinks it back to what was actually written.
            out_.resize(k_idat_size);
            z_.next_out = reinterpret_cast<Bytef*>(out_.data() + used);
            z_.avail_out = static_cast<uInt>(k_idat_size - used);
            const int rc = deflate(&z_, last ? Z_FINISH : Z_NO_FLUSH);
            out_.resize(k_idat_size - z_.avail_out);
            if (rc == Z_STREAM_END) return flush(put);
            // Z_BUF_ERROR only means no progress was possible on this pass, for example because
            // the buffer was full, so the loop goes on.
            if (rc != Z_OK && rc != Z_BUF_ERROR) return false;
            // Without `last`, output may stay buffered between calls; returning requires all input
            // taken and room left over, which shows deflate has nothing more to give for now.
            if (z_.avail_in == 0 && z_.avail_out > 0 && !last) return true;
        }
    }

private:
    bool flush(const PieceSink& put) {
        if (out_.empty()) return true;
        const bool done = put_chunk(put, "IDAT", out_);
        out_.clear();
        return done;
    }
    z_stream z_{};
    bool ok_ = false;
    std::string out_;
};

}  // namespace

Status write_bilevel_png(int width, int height, const InkRow& row, const PieceSink& put) {
    const Error cut_short{"The picture could not be written whole."};
    if (width < 1 || height < 1) return Error{"A picture needs at least one pixel."};
    if (!put(std::string_view("\x89PNG\r\n\x1a\n", 8))) return cut_short;
    std::string header;
    put_u32(header, static_cast<uint32_t>(width));
    put_u32(header, static_cast<uint32_t>(height));
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit grey, deflate, no filter choice, no interlace
    if (!put_chunk(put, "IHDR", header)) return cut_short;

    Deflater deflater;
    if (!deflater.ok()) return Error{"The picture could not be compressed."};
    // Eight pixels per byte, rounded up: a width of 10 gives 2 bytes, and a 3-byte line once the
    // filter byte is added.
    const size_t bytes = (static_cast<size_t>(width) + 7) / 8;
    // Each row is its filter byte (0: none) and its pixels, 1 for white.
    std::vector<uint8_t> line(1 + bytes);
    for (int y = 0; y < height; ++y) {
        // Cleared for each row so that bits the callback leaves alone, including the padding past
        // the width, come out white after inversion.
        std::fill(line.begin(), line.end(), uint8_t{0});
        row(y, line.data() + 1);
        // Inverts only the pixel bytes and leaves the filter byte at 0; in 1-bit greyscale 0 is
        // black, so the bits the callback sets become black.
        for (size_t i = 1; i < line.size(); ++i) line[i] = static_cast<uint8_t>(~line[i]);
        // Passing the last row finishes the deflate stream, which sends out the final IDAT chunk.
        if (!deflater.feed(line.data(), line.size(), y == height - 1, put)) return cut_short;
    }
    if (!put_chunk(put, "IEND", {})) return cut_short;
    return Ok{};
}

}  // namespace orbi::tool
