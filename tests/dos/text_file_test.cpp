// Text files read as they are asked for: lines and their ends, lines longer
// than the buffer, and files that are not text files at all.
#include "dos/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli.h"

namespace fs = std::filesystem;

namespace orbi {
namespace {

// The cases below are built from TextFile's own buffer size, so they land on buffer edges whatever
// that size is.
constexpr size_t k_piece = TextFile::k_piece;

TEST(TextFile, LinesComeWholeWhereverTheBufferEnds) {
    // 3 * k_piece + 5 bytes spans four buffers, so one line has to be carried across three buffer
    // refills.
    const std::string long_line(3 * k_piece + 5, 'x');
    // Lines that end right at, or one byte past, the end of the first buffer.
    const std::string before_edge(k_piece - 2, 'a');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    // With before_edge k_piece - 2 bytes long, in "z\r\nnext" the CR is the last byte of the first
    // buffer and the LF the first of the second; in "zy\nnext" the LF alone opens the second
    // buffer; in "z\r\r\nnext" the first CR ends the first buffer and, not being right before the
    // LF, stays in the line.
    const Case cases[] = {
        {"LF, CR LF, an empty line, a last line without its end",
         "first\r\nsecond\n\nlast",
         {"first", "second", "", "last"}},
        {"a last line ending in CR alone", "one\ntwo\r", {"one", "two"}},
        {"a CR that is not part of a line end stays", "a\rb\r\r\n", {"a\rb\r"}},
        {"an empty file", "", {}},
        {"a lone line end", "\n", {""}},
        {"a line several buffers long", long_line + "\nafter", {long_line, "after"}},
        {"CR LF split by the buffer's end", before_edge + "z\r\nnext", {before_edge + "z", "next"}},
        {"LF the first byte of the second buffer", before_edge + "zy\nnext", {before_edge + "zy", "next"}},
        {"CR at the buffer's end, LF after", before_edge + "z\r\r\nnext", {before_edge + "z\r", "next"}},
    };
    const auto dir = testing::fresh_dir("text-file");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written as "T.TXT" but opened as "t.txt", so every case also exercises the
        // letter-case fallback; each write truncates, so a case sees only its own text.
        std::ofstream(dir / "T.TXT", std::ios::binary) << c.text;
        auto f = TextFile::open((dir / "t.txt").string());
        ASSERT_TRUE(f.ok()) << f.error().message << " (the name's letter case does not matter)";
        std::vector<std::string> lines;
        while (auto l = f->read_line()) lines.push_back(*l);
        EXPECT_EQ(lines, c.lines);
        // Once read_line gives nothing, the file reports its end, has no character left, and
        // reaching the end does not count as an error.
        EXPECT_TRUE(f->eof());
        EXPECT_FALSE(f->read_char());
        EXPECT_FALSE(f->error());
    }
}

TEST(TextFile, ALongLineComesInPiecesOfAtMostABuffer) {
    const auto dir = testing::fresh_dir("text-file-pieces");
    // Two full buffers and 10 more bytes: the line comes as pieces of k_piece, k_piece and 10
    // bytes, and only the last has line_ends set.
    const std::string line(2 * k_piece + 10, 'p');
    std::ofstream(dir / "L.TXT", std::ios::binary) << line << "\nshort\n";
    auto f = TextFile::open((dir / "L.TXT").string());
    ASSERT_TRUE(f.ok());
    std::string joined;
    int pieces = 0;
    for (;;) {
        auto p = f->read_piece();
        ASSERT_TRUE(p);
        EXPECT_LE(p->text.size(), k_piece);
        joined.append(p->text);
        ++pieces;
        if (p->line_ends) break;
    }
    EXPECT_EQ(pieces, 3);
    // EXPECT_TRUE instead of EXPECT_EQ: on failure gtest would otherwise print both strings of
    // over two buffers each.
    EXPECT_TRUE(joined == line);
    auto next = f->read_piece();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text, "short");
    EXPECT_TRUE(next->line_ends);
    // After "short\n" the file has no bytes left, so no further piece comes.
    EXPECT_FALSE(f->read_piece());
}

TEST(TextFile, TheFirstLinesOfAHugeFileNeedNoMore) {
    // 64 GB, nearly all of it a hole: reading it all would take minutes.
    const auto dir = testing::fresh_dir("text-file-huge");
    const fs::path p = dir / "HUGE.TXT";
    std::ofstream(p) << "line 1\nline 2\n";
    // Extending the file leaves 64 GiB (64 << 30 bytes) past the two lines, almost all of it
    // unwritten.
    fs::resize_file(p, std::uintmax_t{64} << 30);
    auto f = TextFile::open(p.string());
    ASSERT_TRUE(f.ok()) << f.error().message;
    EXPECT_EQ(f->read_line(), "line 1");
    EXPECT_EQ(f->read_line(), "line 2");
    auto zeros = f->read_piece();
    ASSERT_TRUE(zeros);
    // No line end comes within the zeros, yet read_piece stops after one buffer instead of reading
    // on to find one.
    EXPECT_EQ(zeros->text.size(), k_piece) << "a piece of the hole, no more";
    EXPECT_FALSE(zeros->line_ends);
}

TEST(TextFile, OnlyARegularFileOpens) {
    const auto dir = testing::fresh_dir("text-file-kinds");
    // The pipe gets no writer; opening it for reading in the usual blocking way would wait
    // forever, so this case checks that open tells it apart without waiting.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    struct Case {
        const char* what;
        std::string name;
        const char* message;
    };
    const Case cases[] = {
        {"a missing file", (dir / "ORBI.TUT").string(), "Cannot open the file: No such file or directory."},
        {"a folder", dir.string(), "It is a directory, not a file."},
        {"a named pipe with no writer (never waits)", (dir / "pipe").string(),
         "It is a device or a pipe, not a file."},
        {"an endless device", "/dev/zero", "It is a device or a pipe, not a file."},
    };
    for (const auto& c : cases) {
        auto f = TextFile::open(c.name);
        ASSERT_FALSE(f.ok()) << c.what;
        EXPECT_EQ(f.error().message, c.message) << c.what;
        // The error names the file exactly as given to open, for each kind of failure.
        EXPECT_EQ(f.error().file, c.name) << c.what;
    }
}

}  // namespace
}  // namespace orbi
