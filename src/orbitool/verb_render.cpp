// orbitool render: the model as View draws it, or as a worksheet picture, in
// a PNG.
#include "machine/image.h"
#include "store/facts.h"
#include "store/setting_names.h"
#include "orbitool/cli.h"
#include "orbitool/cli_inputs.h"
#include "orbitool/cli_outputs.h"
#include "render/model_picture.h"
#include "orbitool/verbs.h"
#include "render/worksheet_drawing.h"

namespace orbi::tool {

// Checks the output name and every option before reading the model, so a usage error never costs a
// read. It then draws the picture, enlarges it by whole pixels and writes it as PNG.
VerbStatus render_verb(const Parsed& p, std::ostream& out, std::ostream& err) {
    if (auto st = no_picture_on_terminal(p.positional[1], out); !st) return st;
    PictureOptions opt;
    WorksheetStyle style;
    style.white = p.has("--white");
    style.labels = p.has("--labels");
    // --numbers belongs to the worksheet style only together with --labels; without --labels it
    // becomes an option bit below.
    style.numbers = style.labels && p.has("--numbers");
    style.crop = p.has("--crop");
    if (auto v = p.values.find("--mode"); v != p.values.end()) {
        auto n = whole_number(v->second);
        // Values outside 1 to 13, or text that is no whole number, are refused, for example "0",
        // "14" and "2.5".
        if (!n || *n < 1 || *n > 13)
            return Fail{k_exit_usage, "--mode takes a menu row from 1 to 13, not \"" + v->second + "\"."};
        opt.mode_row = *n;
    }
    if (auto v = p.values.find("--scale"); v != p.values.end()) {
        auto n = whole_number(v->second);
        if (!n || *n < 1 || *n > 16)
            return Fail{k_exit_usage,
                        "--scale takes a whole number from 1 to 16, not \"" + v->second + "\"."};
        style.scale = *n;
    }
    if (auto v = p.values.find("--face"); v != p.values.end()) {
        if (!is_face_name(v->second))
            return Fail{k_exit_usage,
                        "--face takes Fnt, Top, Rht, Lft, Bot or Bak, not \"" + v->second + "\"."};
        opt.face = v->second;
    }
    // option_bits is set only when at least one of these flags is given. Otherwise PictureOptions
    // keeps its own value.
    const bool setup_flag = p.has("--grid") || (p.has("--numbers") && !style.labels) || p.has("--expand") ||
                            p.has("--bond-lines") || p.has("--color-scale");
    if (setup_flag) {
        int16_t bits = 0;
        if (p.has("--grid")) bits |= k_option_grid;
        if (p.has("--numbers") && !style.labels) bits |= k_option_number_atoms;
        if (p.has("--expand")) bits |= k_option_expand_view;
        if (p.has("--bond-lines")) bits |= k_option_bond_lines;
        if (p.has("--color-scale")) bits |= k_option_colour_scale;
        opt.option_bits = bits;
    }
    auto store = read_model(p.positional[0], err);
    if (!store) return Fail{k_exit_input, store.error().message};
    // The builder's own picture, enlarged by whole pixels, unless it is
    // wanted for a worksheet.
    const bool worksheet = style.white || style.labels || style.crop;
    // With --scale 3 and no worksheet flag, the picture is drawn at scale 1 and then enlarged
    // three times by scaled. With --white, for example, blocks stays 1 and the scale of 3 goes to
    // worksheet_drawing through style.
    const int blocks = worksheet ? 1 : style.scale;
    if (!worksheet) style.scale = 1;
    // The store is moved in, so it is not used after this call.
    auto picture = worksheet_drawing(std::move(*store), opt, style);
    if (!picture) return Fail{k_exit_unusable, picture.error().message};
    // The encoding can fail, and its error ends the verb as unusable before anything is written.
    auto png = encode_png(scaled(*picture, blocks));
    if (!png) return Fail{k_exit_unusable, png.error().message};
    return write_output(p.positional[1], out, *png);
}

}  // namespace orbi::tool
