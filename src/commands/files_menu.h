#pragma once
// The Files command: the viewer, the model as text, the documentation and
// tutorial, shrinking, reading and writing chemical files, a shell, and
// any text file.
#include "ui/session.h"

namespace orbi {

// The menu of nine lines, starting on " Read Chemical File"; one operation
// per command, chosen by its letter or the highlight. Any other key ends
// the command with nothing done. Files that cannot be read or written are
// reported in the error pop-up; the model stays as it was.
void files_menu(Session& s);

// Where the pager finds one of the programs' documents: the current folder
// first (letter case ignored), then the folder of the program.
std::string document_path(const std::string& name);

}  // namespace orbi
