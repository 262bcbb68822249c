#include "ui/pager.h"

#include "dos/text_file.h"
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
        // A line goes to the window piece by piece as it is read; a line
        // longer than the window scrolls through it, as it always did, and
        // the window only draws what stays in sight (TextWindows::write).
        std::optional<TextFile::Piece> piece = file->read_piece();
        if (!piece) break;
        w.write(piece->text);
        while (!piece->line_ends && (piece = file->read_piece())) w.write(piece->text);
        w.newline();
        ++lines;
    }
    wait_for_keyboard_key(s);
    w.go_to(win::work);
    w.clear();
    // What was shown stays shown; a read that failed part-way is said after.
    if (file->error()) return *file->error();
    return Ok{};
}

}  // namespace orbi
