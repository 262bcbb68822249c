/*
 * Each poll plays one script step into the PC, writing any dumps on the way, and ends the program
 * with status 0 once the script is used up.
 */
#include "hosts/headless/headless_backend.h"

#include "hosts/input/script_player.h"
#include "dos/pc.h"
#include "dos/text_dump.h"

namespace orbi {

Status write_dumps(Pc& pc, const std::string& dir, const std::string& name) {
    std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    // The PNG is not attempted when the text dump fails.
    if (Status text = write_text_dump(pc, base + ".txt"); !text) return text;
    return write_png(pc.render(), base + ".png");
}

void HeadlessBackend::poll(Pc& pc) {
    const auto dump = [this](Pc& p, const std::string& name) {
        if (Status st = write_dumps(p, dump_dir_, name); !st) p.output_not_written(st.error());
    };
    if (play_script_step(pc, script_, dump) == ScriptStep::used_up) pc.end_program(0);
}

}  // namespace orbi
