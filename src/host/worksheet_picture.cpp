/*
 * Draws a model's worksheet in a display mode, refusing a mode with no menu row (number 0); the
 * drawing consumes a copy, so the caller's model stays as it is.
 */
#include "host/worksheet_picture.h"

#include "tool/worksheet_drawing.h"

namespace orbi {

Result<Image> worksheet_picture(const FactStore& model, DriverMode mode, const WorksheetOptions& o) {
    tool::PictureOptions picture;
    picture.mode_row = mode_menu_number(mode);
    if (picture.mode_row == 0) return Error{"The display mode is none of the start-up dialog's."};
    FactStore copy = model;
    return tool::worksheet_drawing(std::move(copy), picture,
                                   tool::WorksheetStyle{o.scale, o.white, o.labels, o.numbers});
}

}  // namespace orbi
