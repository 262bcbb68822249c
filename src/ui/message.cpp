#include "ui/message.h"

#include "common/source_place.h"
#include "ui/keys.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

// Splits text into rows of at most `width` characters, at blanks where it can.
std::vector<std::string> wrap(const std::string& text, size_t width) {
    std::vector<std::string> rows;
    std::string rest = text;
    while (rest.size() > width) {
        size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = width;
        rows.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
        while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
    }
    if (!rest.empty()) rows.push_back(rest);
    return rows;
}

}  // namespace

void report_error(Session& s, const Error& e) {
    Pc& pc = s.pc;
    // The pop-up needs the text screen; the picture is drawn again by the
    // next command that redraws.
    pc.graphics.restore_crt_mode();
    constexpr int width = 64;
    std::vector<std::string> lines;
    if (!e.file.empty()) {
        // A file's name may hold a byte that would move the cursor.
        const std::string name = TextWindows::as_glyphs(e.file);
        lines.push_back(long_place({name, e.line}) + ":");
    }
    for (auto& r : wrap(e.message, width - 4)) lines.push_back(r);
    lines.push_back("");
    lines.push_back("Press any key to continue");
    int height = static_cast<int>(lines.size()) + 2;
    if (height > 23) height = 23;
    int top = (25 - height) / 2;
    bool had_popup = pc.windows.exists(win::popup);
    int back = pc.windows.current();
    if (had_popup) pc.windows.remove(win::popup);
    pc.windows.make({win::popup, 15, 12, "Error", top, (80 - width) / 2, height, width});
    for (size_t i = 0; i < lines.size(); ++i) {
        pc.windows.write(" " + lines[i]);
        if (i + 1 < lines.size()) pc.windows.write("\n");
    }
    wait_for_keyboard_key(s);
    pc.windows.remove(win::popup);
    if (back != 0 && back != win::popup) pc.windows.go_to(back);
}

}  // namespace orbi
