#pragma once
// The headless backend: input from a key script, output only as dumps.
// When the script is used up and the program looks for a key, the program
// ends with status 0. A dump that cannot be written is reported through
// Pc::output_not_written and the script goes on.
#include <string>
#include <vector>

#include "common/result.h"
#include "machine/backend.h"
#include "hosts/input/key_script.h"
#include "dos/text_dump.h"

namespace orbi {

class Pc;

// Writes NAME.txt (text cells as UTF-8) and NAME.png (the display).
Status write_dumps(Pc& pc, const std::string& dir, const std::string& name);

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(std::vector<ScriptItem> script, std::string dump_dir)
        : script_(std::move(script)), dump_dir_(std::move(dump_dir)) {}

    void poll(Pc& pc) override;
    void idle(Pc&) override {}
    bool has_mouse() const override { return true; }

private:
    ScriptQueue script_;
    std::string dump_dir_;
};

}  // namespace orbi
