#pragma once
// Command-line options shared by the programs.
#include <string>
#include <vector>

#include "common/result.h"
#include "machine/modes.h"

namespace orbi {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool have_keys = false;
    std::string keys_file;  // --keys
    std::string keys_text;  // --keys-text
    bool keys_from_text = false;
    std::string dump_dir = ".";
    std::string text_dump;   // --text-dump
    std::string screenshot;  // --screenshot
    std::string adapter_name = "vga";
    Adapter adapter = Adapter::vga;
    std::string printer = "LPT1.PRN";
    std::string child_keys;    // --child-keys
    bool check_store = false;  // --check-store: the tests' consistency check after every command
};

Result<Options> parse_options(const std::vector<std::string>& args);
std::string usage_text(const std::string& program);

}  // namespace orbi
