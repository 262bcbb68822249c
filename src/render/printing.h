#pragma once
// Bit-image dump of a screen rectangle to a dot-matrix printer of the
// 8-needle kind: ESC "1" (7/72 inch line spacing), then bands of eight pixel
// rows, each row printed twice over on wide rectangles (more than 320
// pixels) so the picture keeps its proportions.
#include "dos/pc.h"

namespace orbi {

// x1 <= x2, y1 <= y2, absolute screen pixels. Leaves the viewport at the
// rectangle without clipping. Bytes go to the printer and are flushed.
Status dump_area(Pc& pc, int x1, int y1, int x2, int y2);

}  // namespace orbi
