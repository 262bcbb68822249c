#pragma once
// A text file read from its start to its end, a line or a byte at a time.
// It is read as it is asked for, through one buffer of k_piece bytes: the
// first lines of a file cost the same whatever its size, and a line of any
// length is handed over in pieces, never held whole. The file stays open
// until the TextFile goes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace orbi {

class TextFile {
public:
    static constexpr size_t k_piece = 64 * 1024;

    // Only a regular file is opened (Dos::open_regular): a device or a pipe
    // could keep a read waiting for ever, and nothing could end it.
    static Result<TextFile> open(const std::string& name);

    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&&) = delete;
    TextFile(const TextFile&) = delete;
    ~TextFile();

    // Part of the current line, without its line end (LF, or CR LF). A line
    // of more than k_piece bytes comes as several pieces; its last piece has
    // `line_ends` set (and may be empty). The text stays valid until the
    // next call.
    struct Piece {
        std::string_view text;
        bool line_ends = false;
    };
    // nullopt at the end of the file (or where reading failed: see error()).
    std::optional<Piece> read_piece();
    // The next whole line, for callers that know their lines are short.
    std::optional<std::string> read_line();
    std::optional<uint8_t> read_char();
    bool eof();

    // Why the file ended early when a read failed after the open.
    const std::optional<Error>& error() const { return error_; }

private:
    TextFile(int fd, std::string name);
    // Moves what is left to the front of the buffer and reads after it.
    void refill();

    int fd_ = -1;
    std::string name_;
    std::unique_ptr<char[]> buffer_;
    size_t begin_ = 0, end_ = 0;  // the bytes read and not yet handed over
    bool at_end_ = false;         // nothing more comes from the file
    std::optional<Error> error_;
};

}  // namespace orbi
