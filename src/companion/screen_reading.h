#pragma once
// What a screen reader is told of the emulated screen, beside its 80 x 25
// text: the menu row under the bar (the row the menu engine draws in its
// highlight attribute), else the command the command bar points at; the
// prompt line; and in a graphics view, which face is shown and the atoms
// drawn, in the order they were drawn, instead of the picture.
//
// Read from the cells and the model the program leaves, never from inside
// a screen or a key of the program.
#include <cstdint>
#include <string>
#include <vector>

#include "dos/pc.h"
#include "store/fact_store.h"

namespace orbi {

struct ReadAtom {
    std::string symbol;  // UTF-8, no blanks
    int16_t number = 0;
};

struct ScreenReading {
    bool graphics = false;   // a graphics view: the screen is a picture
    bool text_shown = true;  // the cells are on the screen (text modes, and graphics modes that carry text)
    std::string highlight;   // UTF-8, blanks at both ends dropped; "" when nothing is highlighted
    std::string prompt;      // UTF-8, the bottom line of a text screen
    std::string face;        // graphics view with a model: "Front", "Top", ...
    std::vector<ReadAtom> atoms;  // graphics view: back to front
};

// `model` is the builder's live model, or null (ROTASKOP, or before it has one).
ScreenReading read_screen(const Pc& pc, const FactStore* model);

// {"graphics", "textShown", "highlight", "prompt", "face", "atoms": [{"symbol", "number"}]}
std::string screen_reading_json(const ScreenReading& r);

}  // namespace orbi
