/*
 * Builds the worksheet picture of a model. start_worksheet_picture checks that the display mode
 * has a row in the start-up dialog and hands a copy of the model to a tool::WorksheetDrawing.
 * worksheet_picture runs that drawing to its end and takes the image.
 */
#include "companion/worksheet_picture.h"

#include <cstdint>

namespace orbi {

Result<tool::WorksheetDrawing> start_worksheet_picture(const FactStore& model, DriverMode mode,
                                                       const WorksheetOptions& o) {
    tool::PictureOptions picture;
    picture.mode_row = mode_menu_number(mode);
    if (picture.mode_row == 0) return Error{"The display mode is none of the start-up dialog's."};
    FactStore copy = model;
    return tool::WorksheetDrawing::start(std::move(copy), picture,
                                         tool::WorksheetStyle{o.scale, o.white, o.labels, o.numbers, o.crop});
}

Result<Image> worksheet_picture(const FactStore& model, DriverMode mode, const WorksheetOptions& o) {
    auto drawing = start_worksheet_picture(model, mode, o);
    if (!drawing) return drawing.error();
    // step(SIZE_MAX) puts no bound on one call; the loop repeats until step reports the drawing
    // finished.
    while (!drawing->step(SIZE_MAX)) {
    }
    return drawing->take();
}

}  // namespace orbi
