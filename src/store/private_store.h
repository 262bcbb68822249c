#pragma once
// Records of one run that are never saved to a chemical file: whether a
// mouse driver answered at start-up, the electron moves the Bond dialog
// noted for its candidates until the Bond command consumes them, and the
// file the model was last read from or written to.
#include <cstdint>
#include <string>

#include "store/fact_list.h"

namespace orbi {

struct PendingMove {
    int16_t atom = 0;
    std::string lobe1, lobe2;  // lobe names, compared as text
    bool operator==(const PendingMove&) const = default;
};

class PrivateStore {
public:
    // The `mouse` fact exists.
    bool mouse = false;
    // Newest first: the dialog prepends them.
    FactList<PendingMove> pending_moves;
    // As the command named it ("TEMP.DAT", "sub/METHANE.DAT"); empty until
    // a read or a write succeeded. Undo and Redo leave it: they read and
    // write no file.
    std::string model_file;

    bool operator==(const PrivateStore&) const = default;
};

}  // namespace orbi
