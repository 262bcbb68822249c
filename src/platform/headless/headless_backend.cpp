/*
 * Writes the screen dumps a key script asks for and feeds the script to the PC, one step per poll.
 * Key, click and move items each end a poll after handing one event to the PC, while frames items
 * end it with no input. Dump items are written along the way without ending the poll. write_dumps
 * writes the text dump first and writes the PNG only if the text dump succeeded.
 */
#include "platform/headless/headless_backend.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/pc.h"

namespace orbi {

Status write_text_dump(const Pc& pc, const std::string& path) {
    const std::string text = pc.screen.dump_utf8();
    auto failed = [&path] {
        return Error{"Cannot write the text dump: " + std::string(std::strerror(errno)) + ".", path, 0};
    };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return failed();
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose may change errno, so the write's errno is kept and put back when the write itself
    // failed; otherwise the message reports the close's error.
    const int write_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return Ok{};
    if (!written) errno = write_errno;
    Error e = failed();
    // Half a dump would pass for a whole one.
    std::remove(path.c_str());
    return e;
}

Status write_dumps(Pc& pc, const std::string& dir, const std::string& name) {
    std::string base = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (Status text = write_text_dump(pc, base + ".txt"); !text) return text;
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
                // A frames item with a count of zero or less is dropped without using up a poll;
                // <frames:3> ends three polls, and the third one pops it.
                if (it.count <= 0) {
                    script_.pop_front();
                    continue;
                }
                if (--it.count == 0) script_.pop_front();
                return;
            case K::dump: {
                auto st = write_dumps(pc, dump_dir_, it.name);
                if (!st) pc.output_not_written(st.error());
                script_.pop_front();
                continue;
            }
        }
    }
}

}  // namespace orbi
