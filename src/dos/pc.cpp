/*
 * Builds the machine's devices from the config and links them to the backend. Key reads ask the
 * backend to poll only when the keyboard queue is empty. Ending the program flushes the printer
 * and throws ProgramEnd. Host undo and redo pass through one slot that the program opens while it
 * waits for a command key and empties with take_host_action. render draws the display as an image:
 * in graphics mode through the graphics device, in text mode cell by cell from the 8 x 16 font.
 */
#include "dos/pc.h"

#include <cstdio>
#include <utility>

#include "machine/fonts.h"

namespace orbi {

Pc::Pc(const PcConfig& cfg, Backend& backend)
    : graphics(cfg.adapter),
      screen(graphics),
      windows(screen),
      mouse(backend.has_mouse()),
      printer(cfg.printer_path),
      dos(cfg.child),
      config_(cfg),
      backend_(backend) {
    // Closing the window ends with status 0 until the program replaces on_close.
    on_close = [this] { end_program(0); };
}

bool Pc::key_waiting() {
    if (keyboard.has_key()) return true;
    backend_.poll(*this);
    return keyboard.has_key();
}

uint8_t Pc::read_char() {
    // Each turn asks the backend to poll for input, so keys can arrive while this waits.
    while (!key_waiting()) {
    }
    return keyboard.pop();
}

void Pc::end_program(int status) {
    (void)printer.flush();
    throw ProgramEnd{status};
}

void Pc::output_not_written(const Error& e) {
    // The file is named once: some messages name it already.
    if (e.file.empty() || e.message.find(e.file) != std::string::npos)
        std::fprintf(stderr, "%s: %s\n", config_.program_name.c_str(), e.message.c_str());
    else
        std::fprintf(stderr, "%s: %s: %s\n", config_.program_name.c_str(), e.file.c_str(), e.message.c_str());
    ++outputs_not_written_;
}

bool Pc::request_host_action(HostAction a) {
    // Keys typed before the action come first; taking the action now would
    // undo ahead of them, and after them the program may be in a dialog.
    if (!host_actions_open_ || host_action_ || keyboard.has_key()) return false;
    host_action_ = a;
    return true;
}

void Pc::set_host_actions_open(bool open) {
    host_actions_open_ = open;
    if (!open) host_action_.reset();
}

std::optional<HostAction> Pc::take_host_action() {
    // Returns the waiting action and leaves the slot empty, so each action is taken once.
    return std::exchange(host_action_, std::nullopt);
}

void Pc::request_close() {
    on_close();
}

void Pc::set_visual_page(int p) {
    int before = graphics.visual_page();
    graphics.set_visual_page(p);
    // In graphics mode the backend hears of every flip, even to the page already shown; in text
    // mode it hears only of a real change.
    if (graphics.visual_page() != before || graphics.in_graphics()) backend_.visual_page_changed(*this);
}

Image Pc::render() const {
    Image img;
    if (graphics.in_graphics()) {
        img.width = graphics.mode().width;
        img.height = graphics.mode().height;
        graphics.render(img.pixels);
        return img;
    }
    // Text screen: 9 x 16 cells; the ninth column repeats the eighth for the
    // line-drawing characters so boxes join up.
    constexpr int cw = 9, ch = 16;
    img.width = TextScreen::cols * cw;
    img.height = TextScreen::rows * ch;
    img.pixels.assign(static_cast<size_t>(img.width) * img.height, Rgb{});
    const Font& f = font_8x16();
    for (int r = 0; r < TextScreen::rows; ++r) {
        for (int c = 0; c < TextScreen::cols; ++c) {
            Cell cell = screen.get(r, c);
            // The low four bits pick the foreground and bits 4-6 the background, so attribute 0x1F
            // is colour 15 on colour 1.
            Rgb fg = k_pc_colours[cell.attr & 15];
            Rgb bg = k_pc_colours[(cell.attr >> 4) & 7];
            const uint8_t* g = f.glyph(cell.ch);
            bool box = cell.ch >= 0xC0 && cell.ch <= 0xDF;
            for (int y = 0; y < ch; ++y) {
                uint8_t bits = g[y];
                Rgb* row = &img.pixels[static_cast<size_t>(r * ch + y) * img.width + c * cw];
                for (int x = 0; x < 8; ++x) row[x] = (bits & (0x80 >> x)) ? fg : bg;
                // Only characters 0xC0-0xDF copy the glyph's last bit into the ninth column; every
                // other character keeps a blank gap there.
                row[8] = (box && (bits & 1)) ? fg : bg;
            }
        }
    }
    return img;
}

}  // namespace orbi
