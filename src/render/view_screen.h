#pragma once
// The picture of the View command, which the model builder shows on key V
// and orbitool draws into a PNG without any window.
#include "dos/pc.h"
#include "store/fact_store.h"
#include "ui/session.h"

namespace orbi {

// The View command: "View " becomes the current command, the graphics
// screen is made ready (enter_graphics_view), the model redrawn and its
// bond lines drawn over it.
void show_view(Session& s);

// What the screen shows when a model file has just been read (key R: the
// model loaded, the graphics view entered and the model drawn once) and
// View is chosen next, on a PC whose graphics were initialised in the wanted
// mode and which is back on the text screen, as start-up leaves it. The
// screen is laid out as at start-up first, for `loaded`: the store as the
// read leaves it (start values, then load_into the file's facts). The extra
// drawing pass of the read matters: each pass reverses the atoms' list
// order, and atoms of equal depth overlap in the order of that list.
// The prompt line of the command loop is not drawn.
void show_view_of_read_model(Pc& pc, FactStore&& loaded);

}  // namespace orbi
