#pragma once
// The text screen as a file: the 80 x 25 cells as UTF-8 through the full
// code page 437 table, 25 lines of 80 characters with trailing blanks kept.
#include <string>

#include "common/result.h"

namespace orbi {

class Pc;

// Writes the text cells to `path`. Fails, naming the file, when any part
// of it could not be written (a full disk shows only at close); the part
// that was written is removed.
Status write_text_dump(const Pc& pc, const std::string& path);

}  // namespace orbi
