/*
 * Reads the emulated PC's screen for the page's screen-reader mirror. On a text screen it takes
 * the highlighted menu entry or command bar choice and the bottom row; in graphics mode it takes
 * the current face and the atoms of the last drawn scene. read_screen gathers these into a
 * ScreenReading, and screen_reading_json writes that as one JSON object with its strings escaped
 * through json_string.
 */
#include "companion/screen_reading.h"

#include "common/blanks.h"
#include "common/cp437.h"
#include "common/untrusted_text.h"
#include "dos/text_mode.h"
#include "render/scene.h"
#include "ui/bars.h"
#include "ui/menu_highlight.h"

namespace orbi {
namespace {

// The cells from `from` to `to` (outside) of a row as UTF-8, blanks at
// both ends dropped.
std::string cells_text(const TextScreen& screen, int row, int from, int to) {
    std::string bytes;
    for (int c = from; c < to; ++c) {
        const uint8_t ch = screen.get(row, c).ch;
        // A NUL cell reads as a blank, so it is trimmed with the others.
        bytes += static_cast<char>(ch == 0 ? ' ' : ch);
    }
    return cp437::to_utf8(without_blanks(bytes));
}

// The row the menu engine's bar is on: its marker in the highlight
// attribute, and the cells after it in that attribute.
std::string menu_bar_row(const TextScreen& screen) {
    // The scan stops one column short, as the marker needs a cell after it.
    for (int r = 0; r < TextScreen::rows; ++r)
        for (int c = 0; c + 1 < TextScreen::cols; ++c) {
            const Cell marker = screen.get(r, c);
            if (marker.ch != k_menu_marker || marker.attr != k_menu_highlight_attr) continue;
            // A marker whose next cell is not highlighted starts no bar, and neither does a bar of
            // blanks; in both cases the search goes on.
            if (screen.get(r, c + 1).attr != k_menu_highlight_attr) continue;
            int end = c + 1;
            while (end < TextScreen::cols && screen.get(r, end).attr == k_menu_highlight_attr) ++end;
            std::string text = cells_text(screen, r, c + 1, end);
            if (!text.empty()) return text;
        }
    return {};
}

// The command bar's pointer: a '>' on the top row, the command's name after it.
std::string command_bar_choice(const TextScreen& screen) {
    for (int c = 0; c + 1 < TextScreen::cols; ++c) {
        if (screen.get(0, c).ch != '>') continue;
        // The name ends at the first blank, NUL or the row's end, and only the first '>' counts.
        int end = c + 1;
        while (end < TextScreen::cols && screen.get(0, end).ch != ' ' && screen.get(0, end).ch != 0) ++end;
        return cells_text(screen, 0, c + 1, end);
    }
    return {};
}

std::string face_in_words(std::string_view name) {
    static constexpr std::pair<std::string_view, const char*> k_words[] = {
        {"Fnt", "Front"}, {"Top", "Top"},    {"Rht", "Right"},
        {"Lft", "Left"},  {"Bot", "Bottom"}, {"Bak", "Back"}};
    // Unknown face names are shown as their code page 437 text.
    for (const auto& [short_name, words] : k_words)
        if (name == short_name) return words;
    return cp437::to_utf8(name);
}

}  // namespace

ScreenReading read_screen(const Pc& pc, const FactStore* model) {
    ScreenReading r;
    r.graphics = !in_text_mode(pc);
    // Graphics and a shown text screen come from two separate checks and are recorded separately.
    r.text_shown = text_screen_active(pc);
    if (r.text_shown) {
        r.highlight = menu_bar_row(pc.screen);
        // The command bar is read only when no menu bar is found.
        if (r.highlight.empty()) r.highlight = command_bar_choice(pc.screen);
        r.prompt = cells_text(pc.screen, TextScreen::rows - 1, 0, TextScreen::cols);
    }
    if (r.graphics && model) {
        if (auto face = model->current_face()) r.face = face_in_words(face->text());
        const Graphics& g = pc.graphics;
        // The scene is laid out for the current graphics limits, and its atoms are listed in its
        // own order.
        const Scene scene = last_scene(*model, SceneScreen{g.max_x(), g.max_y(), g.max_colour()});
        for (const SceneAtom& a : scene.atoms()) {
            const Chemical* first = model->chemical.first_of_atom(a.atom);
            // An atom with no chemical record gets an empty symbol.
            const std::string_view symbol = first ? first->a.element.text() : std::string_view();
            r.atoms.push_back(ReadAtom{cp437::to_utf8(without_blanks(symbol)), a.atom});
        }
    }
    return r;
}

std::string screen_reading_json(const ScreenReading& r) {
    std::string o = "{\"graphics\": ";
    o += r.graphics ? "true" : "false";
    o += ", \"textShown\": ";
    o += r.text_shown ? "true" : "false";
    o += ", \"highlight\": " + json_string(r.highlight);
    o += ", \"prompt\": " + json_string(r.prompt);
    o += ", \"face\": " + json_string(r.face);
    o += ", \"atoms\": [";
    // Atoms are written in read order, each number as a plain integer.
    for (size_t i = 0; i < r.atoms.size(); ++i) {
        if (i) o += ", ";
        o += "{\"symbol\": " + json_string(r.atoms[i].symbol) +
             ", \"number\": " + std::to_string(r.atoms[i].number) + "}";
    }
    o += "]}";
    return o;
}

}  // namespace orbi
