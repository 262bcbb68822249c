#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/pc.h"

namespace orbi {

Status write_dumps(Pc& pc, const std::string& dir, const std::string& name) {
    std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    {
        std::ofstream out(base + ".txt", std::ios::binary);
        out << pc.screen.dump_utf8();
        if (!out) return Error{"Cannot write the text dump.", base + ".txt", 0};
    }
    return write_png(pc.render(), base + ".png");
}

void HeadlessBackend::poll(Pc& pc) {
    using K = ScriptItem::Kind;
    for (;;) {
        if (script_.empty()) pc.end_program(0);
        ScriptItem& it = script_.front();
        switch (it.kind) {
            case K::key:
                pc.keyboard.push_char(it.code);
                script_.pop_front();
                return;
            case K::extended_key:
                pc.keyboard.push_extended(it.code);
                script_.pop_front();
                return;
            case K::click:
                pc.mouse.click(it.code);
                script_.pop_front();
                return;
            case K::move:
                pc.mouse.move_by(it.dx, it.dy);
                script_.pop_front();
                return;
            case K::frames:
                if (it.count <= 0) {
                    script_.pop_front();
                    continue;
                }
                if (--it.count == 0) script_.pop_front();
                return;
            case K::dump: {
                auto st = write_dumps(pc, dump_dir_, it.name);
                if (!st) std::cerr << "orbilane: " << st.error().file << ": " << st.error().message << "\n";
                script_.pop_front();
                continue;
            }
        }
    }
}

}  // namespace orbi
