#pragma once
// DOS services on Linux: file names as typed with a case-insensitive
// fallback, directory masks, text files, and running programs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/piece_sink.h"
#include "common/result.h"

namespace orbi {

class Pc;

// How a program started through exec is run: the same backend kind and
// machine as ours.
struct ChildConfig {
    bool headless = false;
    std::string child_keys;    // key script file for a headless child ("" = empty script)
    std::string adapter_name;  // passed on as --adapter when not empty
    std::string printer_path;  // passed on as --printer when not empty
    // Programs run inside this process, on a machine of their own that
    // shares this one's backend and so its screen and keyboard, as DOS runs
    // a child on the same screen: the browser build, which cannot start a
    // process, runs ROTASKOP so. Found by bare name, letter case ignored,
    // before anything on disk. A body ends its run through Pc::end_program.
    struct InProcess {
        std::string name;
        std::function<void(Pc&)> body;
    };
    std::vector<InProcess> in_process;
};

class Dos {
public:
    explicit Dos(ChildConfig cfg) : cfg_(std::move(cfg)) {}

    // The name as typed when it exists, else an existing file in the same
    // directory whose name differs only in letter case, else the name as typed.
    static std::string resolve(const std::string& name);
    // DOS-style mask ("*.DAT", "*.*", "A?.TXT"), letter case ignored.
    static bool mask_matches(const std::string& mask, const std::string& name);
    // A file of that name (letter case ignored) beside the running program
    // (a build folder), else in its installed share folder
    // (PREFIX/share/orbilane beside PREFIX/bin): the programs' own documents.
    static std::optional<std::string> beside_program(const std::string& name);
    // Regular files of a directory ("" = current) matching a mask, sorted.
    // Hidden files (a name starting with '.', such as the temporary file of
    // a save in progress) are not listed; DOS had none.
    static std::vector<std::string> list(const std::string& dir, const std::string& mask);

    // Whole file as bytes. Only a regular file of at most k_max_file_size
    // bytes is read: a device, a pipe or a socket fails at once (opening
    // never waits), and so does anything larger, which no model of 16-bit
    // atom numbers comes near.
    static constexpr int64_t k_max_file_size = int64_t{256} << 20;
    static Result<std::string> read_file(const std::string& name);
    // The same file opened for reading, of any size: its descriptor, which
    // the caller closes. Fails as read_file does otherwise.
    static Result<int> open_regular(const std::string& name);
    // The same file handed to `take` in pieces of a few hundred kilobytes,
    // in order, until the end or until `take` returns false (which is no
    // failure here). Fails as read_file does.
    static Status read_pieces(const std::string& name, const PieceSink& take);

    // Runs a command line and waits for it, keeping the backend alive.
    // A bare program name is looked up among the in-process programs, then
    // beside the running executable, then on PATH, letter case ignored, and
    // run without a shell; anything else goes to COMSPEC (or /bin/sh) with
    // "-c". The empty line starts the command shell (dos_shell.h). An
    // in-process program that fails (out of memory, an internal error) is
    // returned as an error; this machine is untouched either way.
    Status exec(Pc& pc, const std::string& command_line);

    const ChildConfig& config() const { return cfg_; }

private:
    Status run_in_process(Pc& pc, const ChildConfig::InProcess& program);

    ChildConfig cfg_;
};

}  // namespace orbi
