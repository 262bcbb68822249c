#pragma once
// The View picture made for a worksheet: larger, on white paper, with each
// atom's symbol beside it.
//
// The screen around the model (bars, texts, the symbol column, the grid)
// is the builder's own picture, recoloured for white paper and enlarged
// pixel for pixel: it is made of 8 x 8 text, which has no finer form. The
// model itself (atom ellipses and bond lines) is drawn again at the larger
// size with smooth edges, from the same positions, radii, colours and depth
// order the builder's drawing takes; the builder draws into a screen of the
// mode's fixed size, so it cannot draw them larger itself.
#include "common/result.h"
#include "platform/image.h"
#include "store/fact_store.h"
#include "tool/model_picture.h"

namespace orbi::tool {

struct WorksheetStyle {
    int scale = 1;         // 1 to 16
    bool white = false;    // white background, atoms outlined, texts dark
    bool labels = false;   // each atom's symbol beside it
    bool numbers = false;  // labels with the atom's number: "C1"
};

// At scale 1 with neither white nor labels: model_picture itself, pixel
// for pixel. Fails as model_picture does, and on a scale outside 1..16.
Result<Image> worksheet_drawing(FactStore&& file, const PictureOptions& options, const WorksheetStyle& style);

}  // namespace orbi::tool
