#include "ui/pager.h"

#include "platform/dos.h"
#include "ui/bars.h"
#include "ui/keys.h"
#include "ui/screen_layout.h"

namespace orbi {

Status show_text_file(Session& s, const std::string& name) {
    Result<TextFile> file = TextFile::open(name);
    if (!file) return file.error();
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.clear();
    int lines = 0;
    for (;;) {
        if (lines == 20) {
            show_prompt(s, "press space bar to continue file, esc to continue program");
            if (read_key(s).tag == KeyTag::esc) break;
            show_prompt(s, "");
            lines = 1;
            continue;
        }
        std::optional<std::string> line = file->read_line();
        if (!line) break;
        w.write(*line);
        w.newline();
        ++lines;
    }
    wait_for_keyboard_key(s);
    w.go_to(win::work);
    w.clear();
    return Ok{};
}

}  // namespace orbi
