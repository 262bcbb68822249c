#pragma once
// A PC on the headless backend with a key script, for tests that drive the
// shell's services in-process.
#include <unistd.h>

#include <string>

#include "hosts/headless/headless_backend.h"
#include "dos/pc.h"
#include "ui/screen_layout.h"
#include "ui/session.h"

namespace orbi::testing {

inline std::vector<ScriptItem> script_or_die(const std::string& keys) {
    auto r = parse_key_script(keys, "test");
    if (!r) throw std::runtime_error("bad test script: " + r.error().message);
    return *r;
}

struct Harness {
    explicit Harness(const std::string& keys, Adapter adapter = Adapter::vga)
        : backend(script_or_die(keys), "."), pc(config(adapter), backend), s{pc, store, priv} {}

    static PcConfig config(Adapter a) {
        PcConfig c;
        c.adapter = a;
        // One file per test process: tests run in parallel in one folder.
        c.printer_path = "test-printer-" + std::to_string(::getpid()) + ".PRN";
        return c;
    }

    // The state right after start-up in a graphics mode: start facts, the
    // seven windows, the work window current and cleared.
    Harness& started(DriverMode dm = {9, 2}) {
        pc.graphics.init(dm, "");
        pc.graphics.restore_crt_mode();
        store.put_start_facts();
        for (const auto& p : k_start_windows) pc.windows.make(p);
        pc.windows.shift_to(win::work);
        pc.windows.clear();
        return *this;
    }

    HeadlessBackend backend;
    Pc pc;
    FactStore store;
    PrivateStore priv;
    Session s;
};

}  // namespace orbi::testing
