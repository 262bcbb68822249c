#include "ui/bars.h"

#include "dos/text_mode.h"
#include "ui/screen_layout.h"

namespace orbi {

bool text_screen_active(const Pc& pc) {
    if (in_text_mode(pc)) return true;
    int mx = pc.graphics.max_x(), my = pc.graphics.max_y();
    return (mx == 639 && my == 199) || (mx == 639 && my == 349);
}

namespace {

// A one-line label in an 8-pixel strip of the graphics screen.
// Labels are drawn in the brightest colour whatever the drawing left set
// (a blue label after numbered atoms is hard to read); the drawing colour
// itself is kept for whatever draws next.
void graphics_label(Pc& pc, int left, int top, int right, const std::string& text) {
    Graphics& g = pc.graphics;
    g.set_text_justify(0, 0);
    int mx = g.max_x(), my = g.max_y();
    g.set_viewport(left, top, right, top + 8, true);
    g.clear_viewport();
    const int colour = g.colour();
    g.set_colour(g.max_colour());
    g.out_text_xy(0, 8, text);
    g.set_colour(colour);
    g.set_viewport(0, 0, mx, my, true);
}

int bar_column(const std::string& name) {
    static constexpr int columns[10] = {1, 8, 15, 22, 29, 36, 43, 50, 57, 64};
    for (int i = 0; i < 10; ++i)
        if (name == k_command_names[i]) return columns[i];
    return -1;
}

}  // namespace

void show_command_bar(Session& s) {
    auto name = s.store.current_command();
    if (!text_screen_active(s.pc)) {
        graphics_label(s.pc, 10, 0, 80, name ? name->str() : "");
        return;
    }
    TextWindows& w = s.pc.windows;
    w.go_to(win::command_bar);
    w.set_cursor(0, 0);
    w.set_attribute(2);
    w.write(" Atom   Bond   Hybrd  Ioniz  Print  Clear  View   ");
    w.write("Move   Files  Setup  ");
    w.set_attribute(15);
    if (!name) return;
    int col = bar_column(name->str());
    if (col < 0) return;
    w.set_cursor(0, col);
    w.write(name->str());
    w.set_cursor(0, col - 1);
    w.write(">");
}

void show_face_column(Session& s) {
    auto face = s.store.current_face();
    if (!text_screen_active(s.pc)) {
        graphics_label(s.pc, 250, 0, 319, face ? face->str() : "");
        return;
    }
    TextWindows& w = s.pc.windows;
    w.go_to(win::face_column);
    // Newlines only move the cursor, so the rows between the faces are
    // blanked first; otherwise the old marker rows would stay on screen.
    w.clear();
    w.set_cursor(0, 0);
    for (const char* f : k_faces) {
        if (face && face->str() == f) {
            w.set_attribute(15);
            w.write(" * ");
            w.write(f);
            w.write(" * ");
            w.set_attribute(2);
        } else {
            w.set_attribute(2);
            w.write("\n");
            w.write(f);
            w.write("\n");
        }
    }
}

void lay_out_start_screen(Session& s) {
    for (const auto& p : k_start_windows) s.pc.windows.make(p);
    show_command_bar(s);
    show_face_column(s);
    s.pc.windows.shift_to(win::work);
    s.pc.windows.clear();
}

void show_prompt(Session& s, const std::string& text) {
    if (!text_screen_active(s.pc)) {
        const Graphics& g = s.pc.graphics;
        graphics_label(s.pc, 0, g.max_y() - 8, g.max_x(), text);
        return;
    }
    TextWindows& w = s.pc.windows;
    w.go_to(win::prompt);
    w.set_attribute(10);
    w.clear();
    w.write(text);
    w.go_to(win::work);
}

}  // namespace orbi
