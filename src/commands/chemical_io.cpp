/*
 * Wraps the chemical-file reader and writer with the session's reporting: a failure goes to
 * report_error and returns false, and only a success records the path in priv.model_file.
 */
#include "commands/chemical_io.h"

#include "files/chemical_file.h"
#include "ui/bars.h"
#include "ui/message.h"
#include "ui/screen_layout.h"

namespace orbi {

bool save_model(Session& s, const std::string& path) {
    const Status st = with_memory_released(s, [&] { return save_chemical_file(s.store, path); });
    if (!st) {
        report_error(s, st.error());
        return false;
    }
    s.priv.model_file = path;
    return true;
}

bool load_model(Session& s, const std::string& path) {
    Result<RepairReport> repairs = load_chemical_file(s.store, path);
    if (!repairs) {
        report_error(s, repairs.error());
        return false;
    }
    // Electron moves noted by a Bond dialog belong to the model they were
    // noted for.
    s.priv.pending_moves.remove_all();
    s.priv.model_file = path;
    TextWindows& w = s.pc.windows;
    w.go_to(win::symbols);
    w.clear();
    w.go_to(win::work);
    show_face_column(s);
    show_prompt(s, "Chemical read from disk");
    // Repairs are reported after the success prompt, as an error pop-up pointing at the first
    // repaired line, yet the load still returns true.
    if (repairs->count > 0) report_error(s, Error{repair_summary(*repairs), path, repairs->first_line});
    return true;
}

}  // namespace orbi
