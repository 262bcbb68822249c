#pragma once
// "Save picture" of the page: the graphics view of the model as a picture
// for a worksheet. orbitool render draws the same (render/worksheet_drawing.h).
#include "common/result.h"
#include "machine/image.h"
#include "machine/modes.h"
#include "store/fact_store.h"
#include "render/worksheet_drawing.h"

namespace orbi {

struct WorksheetOptions {
    int scale = 1;         // 1, 2 or 3 in the page; up to 16
    bool white = false;    // white background, atoms outlined, texts dark
    bool labels = false;   // each atom's symbol beside it
    bool numbers = false;  // with labels: symbol and number, "C1"
    bool crop = false;     // only the model, with a margin (tool::WorksheetStyle)
};

// The graphics view of `model` in the given display mode (as the live
// program shows it: its face, its Setup options), for a worksheet. At
// scale 1 with no option it is the builder's own View picture, pixel for
// pixel. Fails on a mode the start-up dialog does not offer and a scale
// outside 1..16.
Result<Image> worksheet_picture(const FactStore& model, DriverMode mode, const WorksheetOptions&);

// The same picture to be made a part at a time (tool::WorksheetDrawing),
// from a copy of `model`: the program may change its model meanwhile.
Result<tool::WorksheetDrawing> start_worksheet_picture(const FactStore& model, DriverMode mode,
                                                       const WorksheetOptions&);

}  // namespace orbi
