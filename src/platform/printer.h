#pragma once
// The printer device: bytes are collected per print job and appended to the
// printer file unchanged (no line-end translation) when the job is flushed.
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.h"

namespace orbi {

class Printer {
public:
    explicit Printer(std::string path) : path_(std::move(path)) {}
    void write(uint8_t b) { pending_.push_back(b); }
    // Appends the pending bytes to the file; on failure they stay pending.
    Status flush();
    const std::string& path() const { return path_; }
    size_t pending() const { return pending_.size(); }

private:
    std::string path_;
    std::vector<uint8_t> pending_;
};

}  // namespace orbi
