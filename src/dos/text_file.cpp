/*
 * Reads an open regular file through one fixed buffer, where begin_ and end_ mark the bytes not
 * yet handed over. read_piece, read_line, read_char and eof all draw on that same buffer, so mixed
 * calls go on where the last one stopped.
 */
#include "dos/text_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/dos.h"

namespace orbi {

Result<TextFile> TextFile::open(const std::string& name) {
    Result<int> fd = Dos::open_regular(name);
    if (!fd) return fd.error();
    return TextFile(*fd, name);
}

TextFile::TextFile(int fd, std::string name) : fd_(fd), name_(std::move(name)), buffer_(new char[k_piece]) {}

TextFile::TextFile(TextFile&& other) noexcept
    : fd_(other.fd_),
      name_(std::move(other.name_)),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      at_end_(other.at_end_),
      error_(std::move(other.error_)) {
    // The moved-from object no longer closes the descriptor in its destructor.
    other.fd_ = -1;
}

TextFile::~TextFile() {
    if (fd_ >= 0) ::close(fd_);
}

void TextFile::refill() {
    char* buf = buffer_.get();
    if (begin_ > 0) {
        std::memmove(buf, buf + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    for (;;) {
        // There is always room here: read_piece hands out a full buffer before it refills, and eof
        // refills only an empty one.
        const ssize_t n = ::read(fd_, buf + end_, k_piece - end_);
        if (n > 0) {
            end_ += static_cast<size_t>(n);
            return;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error_ = Error{"Cannot read the file: " + std::string(std::strerror(errno)) + ".", name_, 0};
        // End of file and a read error both stop further reads; only an error is recorded.
        at_end_ = true;
        return;
    }
}

std::optional<TextFile::Piece> TextFile::read_piece() {
    for (;;) {
        const char* start = buffer_.get() + begin_;
        const size_t have = end_ - begin_;
        if (const void* lf = std::memchr(start, '\n', have)) {
            size_t len = static_cast<size_t>(static_cast<const char*>(lf) - start);
            begin_ += len + 1;
            // For "ab\r\ncd" this returns "ab" and leaves begin_ at "cd".
            if (len > 0 && start[len - 1] == '\r') --len;
            return Piece{{start, len}, true};
        }
        if (at_end_) {
            if (have == 0) return std::nullopt;
            // The last line needs no line end; a CR alone still ends it.
            begin_ = end_;
            return Piece{{start, start[have - 1] == '\r' ? have - 1 : have}, true};
        }
        if (have == k_piece) {
            // A CR at the end of a full buffer waits for the next piece, where
            // an LF may follow it.
            const size_t len = start[have - 1] == '\r' ? have - 1 : have;
            // The next refill moves the kept CR to the buffer's front; if an LF follows it, the
            // next piece is empty and ends the line.
            begin_ += len;
            return Piece{{start, len}, false};
        }
        refill();
    }
}

std::optional<std::string> TextFile::read_line() {
    std::optional<Piece> piece = read_piece();
    if (!piece) return std::nullopt;
    std::string line(piece->text);
    while (!piece->line_ends && (piece = read_piece())) line.append(piece->text);
    return line;
}

std::optional<uint8_t> TextFile::read_char() {
    // Shares the line buffer, so bytes come in file order after any pieces already read.
    if (eof()) return std::nullopt;
    return static_cast<uint8_t>(buffer_[begin_++]);
}

bool TextFile::eof() {
    if (begin_ == end_ && !at_end_) refill();
    return begin_ == end_;
}

}  // namespace orbi
