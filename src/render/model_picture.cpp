#include "render/model_picture.h"

#include <array>
#include <utility>

#include "files/chemical_file.h"
#include "machine/backend.h"
#include "dos/pc.h"
#include "render/view_screen.h"
#include "store/setting_names.h"

namespace orbi::tool {
namespace {

// Drawing never waits for a key; should anything ask, the run ends as a
// used-up key script would.
class NoInput : public Backend {
public:
    void poll(Pc&) override { throw ProgramEnd{0}; }
    bool has_mouse() const override { return false; }
};

// Draws the View picture on a PC of its own and hands that PC to `take`,
// which makes the result.
template <class Take>
auto drawn_on_pc(FactStore&& file, const PictureOptions& options, Take&& take)
    -> decltype(take(std::declval<const Pc&>())) {
    if (options.mode_row < 1 || options.mode_row > static_cast<int>(k_mode_menu.size()))
        return Error{"The display mode must be a menu row from 1 to 13."};
    if (options.face) {
        if (!is_face_name(*options.face))
            return Error{"The face must be one of Fnt, Top, Rht, Lft, Bot, Bak."};
        file.set_face(Symbol{*options.face});
    }
    if (options.option_bits) file.set_grid(*options.option_bits);

    NoInput input;
    PcConfig cfg;
    cfg.printer_path = "/dev/null";
    Pc pc(cfg, input);
    // As the start-up dialog leaves the machine: the mode initialised, then
    // back on the text screen until the first drawing switches over.
    const DriverMode dm = k_mode_menu[static_cast<size_t>(options.mode_row - 1)].dm;
    if (!pc.graphics.init(dm, "")) return Error{"The emulated display cannot show this mode."};
    pc.graphics.restore_crt_mode();
    try {
        FactStore store;
        store.put_start_facts();
        load_into(store, std::move(file));
        show_view_of_read_model(pc, std::move(store));
    } catch (const ProgramEnd&) {
        return Error{"The drawing stopped to wait for input."};
    }
    return take(std::as_const(pc));
}

}  // namespace

Result<Image> model_picture(FactStore&& file, const PictureOptions& options) {
    return drawn_on_pc(std::move(file), options, [](const Pc& pc) -> Result<Image> { return pc.render(); });
}

Result<IndexedPicture> indexed_model_picture(FactStore&& file, const PictureOptions& options) {
    return drawn_on_pc(std::move(file), options, [](const Pc& pc) -> Result<IndexedPicture> {
        const Graphics& g = pc.graphics;
        if (!g.in_graphics()) return Error{"The drawing left the display on its text screen."};
        IndexedPicture p;
        p.width = g.mode().width;
        p.height = g.mode().height;
        p.values = g.page(g.visual_page());
        for (int v = 0; v < 16; ++v) p.colours[static_cast<size_t>(v)] = g.pixel_rgb(v);
        p.max_colour = g.max_colour();
        return p;
    });
}

Image scaled(const Image& img, int k) {
    if (k <= 1) return img;
    Image out;
    out.width = img.width * k;
    out.height = img.height * k;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                img.at(x / k, y / k);
    return out;
}

}  // namespace orbi::tool
