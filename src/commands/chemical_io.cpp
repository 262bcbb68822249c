#include "commands/chemical_io.h"

#include "files/chemical_file.h"
#include "ui/bars.h"
#include "ui/message.h"
#include "ui/screen_layout.h"

namespace orbi {

bool save_model(Session& s, const std::string& path) {
    Status st = save_chemical_file(s.store, path);
    if (!st) {
        report_error(s, st.error());
        return false;
    }
    return true;
}

bool load_model(Session& s, const std::string& path) {
    auto file = read_chemical_file(path);
    if (!file) {
        report_error(s, file.error());
        return false;
    }
    TextWindows& w = s.pc.windows;
    w.go_to(win::symbols);
    w.clear();
    w.go_to(win::work);
    load_into(s.store, std::move(*file));
    show_face_column(s);
    show_prompt(s, "Chemical read from disk");
    return true;
}

}  // namespace orbi
