#pragma once
// A two-tone PNG (1 bit a pixel, grey: black ink on white paper) written row
// by row as it is made, so that no picture of it is ever in memory whole:
// a strip of printer paper can be 80,000 rows tall.
#include <cstdint>
#include <functional>

#include "common/piece_sink.h"
#include "common/result.h"

namespace orbi::tool {

// Fills one row: (width + 7) / 8 bytes, the leftmost pixel in the top bit,
// a set bit where there is ink. The bytes come zeroed.
using InkRow = std::function<void(int y, uint8_t* bits)>;

// Writes the PNG of a `width` x `height` picture (both at least 1) to
// `put`, asking `row` for rows 0 to height - 1 in order. Fails when `put`
// refuses a piece (the PNG is then cut short) or compression fails; memory
// is one row and the compressor's window, whatever the size.
Status write_bilevel_png(int width, int height, const InkRow& row, const PieceSink& put);

}  // namespace orbi::tool
