#pragma once
// Saving and loading the model from the command loop. A file that cannot be
// written, read or parsed is reported in a pop-up naming the file, the line
// and the reason; the model and the settings stay exactly as they were.
#include <string>

#include "ui/session.h"

namespace orbi {

// A read or a write that succeeded notes the file in the session's private
// store (PrivateStore::model_file).

// Writes every fact; nothing is shown unless it fails. Out of memory, it
// frees what the session lets it (Session::release_memory) and tries once
// more before the failure is thrown on.
bool save_model(Session& s, const std::string& path);

// Parses the whole file first; only a file that parsed completely replaces
// the model, repaired where it held what no command leaves behind. Ends
// with the face column and "Chemical read from disk", then a pop-up saying
// what was repaired, if anything was.
bool load_model(Session& s, const std::string& path);

}  // namespace orbi
