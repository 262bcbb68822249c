#pragma once
// The printer device: bytes are collected per print job and appended to the
// printer file unchanged (no line-end translation) when the job is flushed.
//
// The printer file is a regular file, a named pipe that a spooler or another
// program reads, or a character device (a printer port). A job is sent at
// most once: whether it went or not, flush forgets it.
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace orbi {

class Printer {
public:
    explicit Printer(std::string path) : path_(std::move(path)) {}
    void write(uint8_t b) { pending_.push_back(b); }
    // Appends the pending job to the printer file, then forgets it.
    // Opening never waits: a named pipe that no program reads fails at once
    // (nothing sent). Writing waits for a slow reader. When a write fails, a
    // regular file is cut back to its size before the job, so it holds no
    // part of it; a pipe or device cannot take bytes back, and the message
    // says the page may be incomplete. A reader that goes away mid-job is a
    // failed write, not a signal that ends the program.
    Status flush();
    const std::string& path() const { return path_; }
    size_t pending() const { return pending_.size(); }

private:
    std::string path_;
    std::vector<uint8_t> pending_;
};

}  // namespace orbi
