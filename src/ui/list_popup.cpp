/*
 * Shows a prompt, fills a pop-up with a header and one line per table row, and turns the menu's
 * chosen number into a 0-based index into those lines.
 */
#include "ui/list_popup.h"

#include "ui/bars.h"
#include "ui/menu.h"
#include "ui/screen_layout.h"

namespace orbi {

std::optional<std::size_t> choose_listed_row(Session& s, const std::string& prompt, const std::string& title,
                                             const std::string& header,
                                             const std::vector<std::string>& lines) {
    show_prompt(s, prompt);
    TextWindows& w = s.pc.windows;
    w.make({win::popup, 31, 13, title, 2, 20, 21, 56});
    w.write(header);
    w.newline();
    for (const std::string& line : lines) {
        w.write(line);
        w.newline();
    }
    const MenuChoice c = menu_select(s, 1, {});
    w.remove(win::popup);
    // The number is read from columns 1 to 3 of the chosen row, so each line must start with its
    // number counted from 1. For example, number 3 gives index 2.
    if (c.key.tag == KeyTag::esc || c.number < 1 || static_cast<std::size_t>(c.number) > lines.size())
        return std::nullopt;
    return static_cast<std::size_t>(c.number) - 1;
}

}  // namespace orbi
