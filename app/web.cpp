// ORBILANE and ROTASKOP in the browser: one module, the program named by
// the page as the first argument ("orbilane" or "rotaskop"), then the
// options the programs take (--adapter, --keys-text for the page's keys=).
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "files/chemical_sniff.h"
#include "orbilane/orbilane.h"
#include "platform/dos.h"
#include "platform/headless/key_script.h"
#include "platform/pc.h"
#include "platform/web/web_backend.h"
#include "support/options.h"
#include "viewer/viewer.h"

EM_JS(void, orbi_host_program_ended, (const char* program, int status), {
    if (Module.orbiHost) Module.orbiHost.ended(UTF8ToString(program), status);
});

// What the page asks before it puts an uploaded file into the folder.
extern "C" {

// The largest file the programs read.
EMSCRIPTEN_KEEPALIVE double orbi_upload_limit() {
    return static_cast<double>(orbi::Dos::k_max_file_size);
}

// Why the bytes are not a chemical file, as a string the caller frees, or
// null when they are one.
EMSCRIPTEN_KEEPALIVE char* orbi_upload_refusal(const char* bytes, int size) {
    auto refusal = orbi::not_a_chemical_file(std::string_view(bytes, static_cast<size_t>(size)));
    if (!refusal) return nullptr;
    char* out = static_cast<char*>(std::malloc(refusal->size() + 1));
    if (out) std::memcpy(out, refusal->c_str(), refusal->size() + 1);
    return out;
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

    int status = 0;
    try {
        if (program == "rotaskop")
            orbi::viewer::run_rotaskop(pc);
        else
            orbi::run_orbilane(pc, o.check_store);
    } catch (const orbi::ProgramEnd& end) {
        status = end.status;
    } catch (const std::bad_alloc&) {
        std::cerr << program << ": not enough memory to go on\n";
        status = 1;
    } catch (const std::exception& e) {
        std::cerr << program << ": internal error: " << e.what() << "\n";
        status = 1;
    }
    (void)pc.printer.flush();
    orbi_host_program_ended(program.c_str(), status);
    return status;
}
