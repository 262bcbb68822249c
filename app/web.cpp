// ORBILANE and ROTASKOP in the browser: one module, the program named by
// the page as the first argument ("orbilane" or "rotaskop"), then the
// options the programs take (--adapter, --keys-text for the page's keys=).
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "common/source_place.h"
#include "files/chemical_file.h"
#include "files/chemical_sniff.h"
#include "companion/host_hooks.h"
#include "companion/measurements.h"
#include "companion/screen_reading.h"
#include "companion/worksheet_picture.h"
#include "analysis/model_view.h"
#include "files/chemical_text.h"
#include "orbilane/orbilane.h"
#include "dos/dos.h"
#include "hosts/input/key_names.h"
#include "hosts/input/key_script.h"
#include "machine/host_action.h"
#include "dos/pc.h"
#include "hosts/web/web_backend.h"
#include "support/options.h"
#include "viewer/viewer.h"

EM_JS(void, orbi_host_program_ended, (const char* program, int status), {
    if (Module.orbiHost) Module.orbiHost.ended(UTF8ToString(program), status);
});
EM_JS(void, orbi_host_model_changed, (const char* json), {
    if (Module.orbiHost) Module.orbiHost.modelChanged(UTF8ToString(json));
});
EM_JS(void, orbi_host_picture, (const uint8_t* rgba, int w, int h), {
    if (Module.orbiHost) Module.orbiHost.picture(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h);
});
EM_JS(void, orbi_host_history_changed, (int can_undo, int can_redo), {
    if (Module.orbiHost) Module.orbiHost.historyChanged(!!can_undo, !!can_redo);
});

namespace {

// The running program's PC and backend, for the page's calls.
orbi::WebBackend* g_backend = nullptr;
orbi::Pc* g_pc = nullptr;
// The model ORBILANE works on, for the screen-reader mirror and Save
// picture; null in ROTASKOP.
const orbi::FactStore* g_live_model = nullptr;
// The records of ORBILANE's run beside it (the model's file); null in
// ROTASKOP.
const orbi::PrivateStore* g_live_records = nullptr;
// Whether the start-up dialog is over, so that the model has a display mode.
bool g_model_shown = false;
// The Save picture being made.
std::optional<orbi::tool::WorksheetDrawing> g_picture;
// The model the page kept of an earlier run, until the program takes it
// (orbi_restore_model).
std::optional<orbi::FactStore> g_restored;

// A string the page frees with _free, or null when there is no memory.
char* page_string(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// Bytes the page frees with _free: their count in the first four bytes
// (little-endian), then the bytes; null when there is no memory.
uint8_t* page_bytes(const std::string& bytes) {
    auto* out = static_cast<uint8_t*>(std::malloc(bytes.size() + 4));
    if (!out) return nullptr;
    const auto n = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(n >> (8 * i));
    std::memcpy(out + 4, bytes.data(), bytes.size());
    return out;
}

}  // namespace

extern "C" {

// What the page asks before it puts an uploaded file into the folder.

// The largest file the programs read.
EMSCRIPTEN_KEEPALIVE double orbi_upload_limit() {
    return static_cast<double>(orbi::Dos::k_max_file_size);
}

// Why the bytes are not a chemical file, as a string the caller frees, or
// null when they are one.
EMSCRIPTEN_KEEPALIVE char* orbi_upload_refusal(const char* bytes, int size) {
    auto refusal = orbi::not_a_chemical_file(std::string_view(bytes, static_cast<size_t>(size)));
    if (!refusal) return nullptr;
    return page_string(*refusal);
}

// The tutorial panel's "Type these keys": a key script (the keys= syntax)
// played into the running program as keys= plays. Null when it was taken,
// else why not (a bad script, or no program running), to be freed.
EMSCRIPTEN_KEEPALIVE char* orbi_type_keys(const char* script) {
    if (!g_backend) return page_string("the program is not running");
    auto parsed = orbi::parse_key_script(script, "keys");
    if (!parsed) return page_string(parsed.error().message);
    g_backend->type(std::move(*parsed));
    return nullptr;
}

// A key of the page's touch key strip or of the device's own keyboard: a
// DOM key name ("Enter", "ArrowUp") or one character, taken as the same
// key pressed on the screen. False when no key of the PC is that.
EMSCRIPTEN_KEEPALIVE int orbi_press_key(const char* key) {
    if (!g_backend) return 0;
    return g_backend->press(key) ? 1 : 0;
}

// Whether a DOM key name ("Enter", "F1") is one of the PC's named keys, so
// the page can pass it on rather than let the browser act on it.
EMSCRIPTEN_KEEPALIVE int orbi_key_named(const char* dom_key) {
    return dom_key && orbi::keys::by_dom_key(dom_key) ? 1 : 0;
}

// The page's Undo (0) and Redo (1) buttons: true when the program took the
// action (it waits for a command), false when it was dropped.
EMSCRIPTEN_KEEPALIVE int orbi_host_action(int which) {
    if (!g_pc || !g_backend) return 0;
    if (!g_pc->request_host_action(which == 1 ? orbi::HostAction::redo : orbi::HostAction::undo)) return 0;
    g_backend->woken();
    return 1;
}

// Save picture: the model as the live program shows it, in its display
// mode, made a part at a time so that the page stays responsive: this call
// starts it (from a copy of the model, so the program may go on meanwhile)
// and orbi_worksheet_picture_step goes on with it. None of it waits for
// anything, so the page may call both while the program sleeps for a key.
// Null when it started, else why not, to be freed.
EMSCRIPTEN_KEEPALIVE char* orbi_worksheet_picture(int scale, int white, int labels, int numbers, int crop) {
    g_picture.reset();
    if (!g_pc || !g_live_model || !g_model_shown) return page_string("there is no model yet");
    const orbi::WorksheetOptions options{scale, white != 0, labels != 0, numbers != 0, crop != 0};
    try {
        auto drawing = orbi::start_worksheet_picture(*g_live_model, g_pc->graphics.mode().dm, options);
        if (!drawing) return page_string(drawing.error().message);
        g_picture.emplace(std::move(*drawing));
    } catch (const std::bad_alloc&) {
        return page_string("not enough memory for the picture");
    }
    return nullptr;
}

// About `work` more atoms and labels of the picture started. How far it
// is, in thousandths; at 1000 the picture was handed to the page as RGBA
// (orbiHost.picture) for the browser to encode. -1: no picture was being
// made; -2: there was not enough memory (the picture is dropped).
EMSCRIPTEN_KEEPALIVE int orbi_worksheet_picture_step(int work) {
    if (!g_picture) return -1;
    try {
        if (!g_picture->step(static_cast<size_t>(std::max(work, 1)))) {
            return std::min(999, static_cast<int>(g_picture->progress() * 1000));
        }
        orbi::Image picture = g_picture->take();
        g_picture.reset();
        std::vector<uint8_t> rgba;
        orbi::rgba_bytes(picture, rgba);
        orbi_host_picture(rgba.data(), picture.width, picture.height);
        return 1000;
    } catch (const std::bad_alloc&) {
        g_picture.reset();
        return -2;
    }
}

// The file the model was last read from or written to, as the command
// named it, to be freed; null before any (and in ROTASKOP). The page names
// saved pictures after it.
EMSCRIPTEN_KEEPALIVE char* orbi_model_file() {
    if (!g_live_records || g_live_records->model_file.empty()) return nullptr;
    return page_string(g_live_records->model_file);
}

// A code page 437 document (ORBI.TUT) as UTF-8 text, through the program's
// own table.
EMSCRIPTEN_KEEPALIVE char* orbi_cp437_to_utf8(const char* bytes, int size) {
    return page_string(orbi::cp437::document_to_utf8(std::string_view(bytes, static_cast<size_t>(size))));
}

// What the bytes of a chemical file hold, read as the programs read a file
// (a link's model): "+", the atom count, a tab and the chemical name as
// UTF-8; or "-" and why the programs would not read it.
EMSCRIPTEN_KEEPALIVE char* orbi_chemical_about(const char* bytes, int size) {
    const std::string_view text(bytes, static_cast<size_t>(size));
    if (auto refusal = orbi::not_a_chemical_file(text)) return page_string("-" + *refusal);
    try {
        auto file = orbi::read_model_text(text, "the link's model");
        if (!file) {
            const auto& e = file.error();
            const std::string where = orbi::short_place({{}, e.line});
            return page_string("-" + (where.empty() ? where : where + ": ") + e.message);
        }
        const orbi::tool::ModelView view = orbi::tool::model_view(file->facts);
        return page_string("+" + std::to_string(view.atoms.size()) + "\t" + orbi::cp437::to_utf8(view.name));
    } catch (const std::bad_alloc&) {
        return page_string("-not enough memory to read it");
    }
}

// The model on the screen as the program would write it (W), as page_bytes;
// null before the start-up dialog is over, in ROTASKOP, or without memory.
EMSCRIPTEN_KEEPALIVE uint8_t* orbi_model_text() {
    if (!g_live_model || !g_model_shown) return nullptr;
    try {
        return page_bytes(orbi::fact_lines(*g_live_model));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The page's "Bring back the model you were building": the text of a model
// kept from an earlier run (orbi_model_text) put in place of the one on the
// screen, as Undo puts one back. Null when the program took it (it waits
// for a command), else why not, to be freed.
EMSCRIPTEN_KEEPALIVE char* orbi_restore_model(const char* bytes, int size) {
    if (!g_pc || !g_backend || !g_live_model) return page_string("the program is not running");
    try {
        auto file = orbi::read_model_text(std::string_view(bytes, static_cast<size_t>(size)), "the kept model");
        if (!file) return page_string(file.error().message);
        g_restored = std::move(file->facts);
    } catch (const std::bad_alloc&) {
        return page_string("not enough memory to read it");
    }
    if (!g_pc->request_host_action(orbi::HostAction::restore)) {
        g_restored.reset();
        return page_string("the program is not waiting for a command");
    }
    g_backend->woken();
    return nullptr;
}

// The chemical name a file holds, read as the programs read it: "+" and the
// name as UTF-8, or "-" and why the file cannot be read.
EMSCRIPTEN_KEEPALIVE char* orbi_chemical_name(const char* path) {
    auto file = orbi::read_model_file(path);
    if (!file) {
        const auto& e = file.error();
        const std::string where = orbi::short_place({{}, e.line});
        return page_string("-" + (where.empty() ? where : where + ": ") + e.message);
    }
    auto name = file->facts.current_chemical_name();
    return page_string("+" + (name ? orbi::cp437::to_utf8(name->text()) : std::string()));
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string program = "orbilane";
    if (!args.empty() && (args[0] == "orbilane" || args[0] == "rotaskop")) {
        program = args[0];
        args.erase(args.begin());
    }
    auto parsed = orbi::parse_options(args);
    if (!parsed) {
        std::cerr << program << ": " << parsed.error().message << "\n";
        orbi_host_program_ended(program.c_str(), 2);
        return 2;
    }
    const orbi::Options& o = *parsed;
    auto script = orbi::parse_key_script(o.keys_text, "keys");
    if (!script) {
        const auto& e = script.error();
        std::cerr << program << ": keys: " << e.message << "\n";
        orbi_host_program_ended(program.c_str(), 2);
        return 2;
    }

    orbi::WebBackend backend("#screen", std::move(*script));
    orbi::PcConfig cfg;
    cfg.adapter = o.adapter;
    cfg.printer_path = o.printer;
    cfg.program_name = program;
    cfg.child.adapter_name = o.adapter_name;
    cfg.child.printer_path = o.printer;
    // A page cannot start a process: Animate's ROTASKOP runs on this one's
    // screen, as under DOS.
    cfg.child.in_process.push_back({"ROTASKOP", [](orbi::Pc& pc) { orbi::viewer::run_rotaskop(pc); }});
    orbi::Pc pc(cfg, backend);
    g_backend = &backend;
    g_pc = &pc;
    // ROTASKOP under Animate shows on a PC of its own: ORBILANE's model is
    // not what it draws.
    backend.describe_screen = [](const orbi::Pc& shown) {
        return orbi::screen_reading_json(orbi::read_screen(shown, &shown == g_pc ? g_live_model : nullptr));
    };

    orbi::HostHooks hooks;
    hooks.model_changed = [](const orbi::FactStore& model) {
        g_model_shown = true;
        orbi_host_model_changed(orbi::measurements_json(model).c_str());
    };
    hooks.model_at_hand = [](const orbi::FactStore& model, const orbi::PrivateStore& records) {
        g_live_model = &model;
        g_live_records = &records;
    };
    hooks.history_changed = [](bool can_undo, bool can_redo) {
        orbi_host_history_changed(can_undo, can_redo);
    };
    hooks.restored_model = [] { return std::exchange(g_restored, std::nullopt); };

    int status = 0;
    try {
        if (program == "rotaskop")
            orbi::viewer::run_rotaskop(pc);
        else
            orbi::run_orbilane(pc, o.check_store, hooks);
    } catch (const orbi::ProgramEnd& end) {
        status = end.status;
    } catch (const std::bad_alloc&) {
        std::cerr << program << ": not enough memory to go on\n";
        status = 1;
    } catch (const std::exception& e) {
        std::cerr << program << ": internal error: " << e.what() << "\n";
        status = 1;
    }
    g_backend = nullptr;
    g_pc = nullptr;
    g_live_model = nullptr;
    g_live_records = nullptr;
    g_model_shown = false;
    g_picture.reset();
    g_restored.reset();
    (void)pc.printer.flush();
    orbi_host_program_ended(program.c_str(), status);
    return status;
}
