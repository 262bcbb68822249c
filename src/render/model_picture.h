#pragma once
// `orbitool render`: the View command's picture of a saved model, drawn by
// the model builder's own drawing code on an emulated PC that has no window
// and no keyboard.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "machine/image.h"
#include "store/fact_store.h"

namespace orbi::tool {

struct PictureOptions {
    int mode_row = 12;                   // display-mode menu row 1..13
    std::optional<std::string> face;     // "Fnt" ... "Bak"; else the model's
    std::optional<int16_t> option_bits;  // Setup option bits; else the model's
};

// The screen View shows right after the model was read (see
// show_view_of_read_model), at the mode's own pixel size: what a headless
// run's screenshot holds, less the command loop's prompt line. Fails on a
// mode row outside 1..13 or a face that is none of the six.
Result<Image> model_picture(FactStore&& file, const PictureOptions& options);

// The same screen as the display holds it: each pixel's value (its colour
// number) and the colour each value shows in the mode and palette the
// drawing left.
struct IndexedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> values;  // row-major
    std::array<Rgb, 16> colours{};
    int max_colour = 0;
};
Result<IndexedPicture> indexed_model_picture(FactStore&& file, const PictureOptions& options);

// Every pixel made a k x k block (k >= 1): sharp edges at any size.
Image scaled(const Image& img, int k);

}  // namespace orbi::tool
