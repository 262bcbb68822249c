#include "ui/directory_chooser.h"

#include <filesystem>

#include "dos/dos.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

// The list lives in a window of its own inside the frame, so that the
// menu's scrolling moves the names and not the lines above them.
constexpr int k_list_window = 12;
constexpr int k_top = 2, k_left = 20, k_height = 21, k_width = 44;

std::string shown_folder(const std::string& path) {
    std::error_code ec;
    std::string folder = path.empty() ? std::filesystem::current_path(ec).string() : path;
    constexpr size_t room = k_width - 2 - 12;
    if (folder.size() > room) folder = "..." + folder.substr(folder.size() - (room - 3));
    return TextWindows::as_glyphs(folder);
}

}  // namespace

std::optional<std::string> choose_file(Session& s, const std::string& path, const std::string& mask) {
    TextWindows& w = s.pc.windows;
    const int back = w.current();
    std::vector<std::string> names = Dos::list(path, mask);
    // Item numbers have three columns; the menu cannot read a fourth.
    if (names.size() > 999) names.resize(999);
    w.make({win::popup, 31, 13, "Files", k_top, k_left, k_height, k_width});
    w.write(" Enter file mask " + mask);
    w.newline();
    w.write(" Directory: " + shown_folder(path));
    std::optional<std::string> chosen;
    if (names.empty()) {
        w.newline();
        w.newline();
        w.write(" No files found.");
        read_key(s);
    } else {
        w.make({k_list_window, 31, 0, "", k_top + 4, k_left + 1, k_height - 5, k_width - 2});
        std::vector<std::string> lines;
        for (size_t i = 0; i < names.size(); ++i) {
            std::string number = std::to_string(i + 1);
            // Cut to the row: a line that wrapped would take two rows, and
            // the menu reads each row as one item.
            // A name may hold any byte but '/': one that would move the
            // cursor is shown as a stand-in, or the name would spread over
            // rows or write over its own number. Enter still takes the
            // name itself.
            const std::string line = std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') + number +
                                     " " + TextWindows::as_glyphs(names[i]);
            lines.push_back(line.substr(0, static_cast<size_t>(w.inner_width() - 1)));
        }
        // The menu's highlight reaches row height - 4 only.
        const size_t shown = std::min(lines.size(), static_cast<size_t>(w.params().height - 3));
        for (size_t i = 0; i < shown; ++i) {
            w.write(lines[i]);
            if (i + 1 < shown) w.newline();
        }
        const MenuChoice c = menu_select(s, 0, lines.size() > shown ? lines : std::vector<std::string>{});
        if (c.key.tag == KeyTag::ch && c.key.c == ' ' && c.number >= 1 &&
            static_cast<size_t>(c.number) <= names.size())
            chosen = names[static_cast<size_t>(c.number) - 1];
        w.remove(k_list_window);
    }
    w.remove(win::popup);
    if (back != 0) w.go_to(back);
    if (!chosen) return std::nullopt;
    return path.empty() ? *chosen : (std::filesystem::path(path) / *chosen).string();
}

}  // namespace orbi
