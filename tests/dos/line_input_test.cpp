/*
 * Tests read_line and read_int on a real Pc whose keys come from a scripted backend, checking both
 * the returned value and what the line editor echoed into a small window. Each case builds a fresh
 * Machine, so no keyboard state, cursor or window carries over from one case to the next.
 */
#include "dos/line_input.h"

#include <gtest/gtest.h>

#include "dos/pc.h"

namespace orbi {
namespace {

// Hands the PC one scripted byte per poll; running out means the code under
// test asked for more keys than a user would type.
class ScriptBackend : public Backend {
public:
    explicit ScriptBackend(std::string keys) : keys_(std::move(keys)) {}
    void poll(Pc& pc) override {
        // The ProgramEnd escapes through the read to the test, so a read that wants more keys than
        // the script holds ends as a failed test instead of a hang.
        if (next_ >= keys_.size()) throw ProgramEnd{1};
        pc.keyboard.push_char(static_cast<uint8_t>(keys_[next_++]));
    }
    bool has_mouse() const override { return false; }
    bool used_up() const { return next_ == keys_.size(); }

private:
    std::string keys_;
    size_t next_ = 0;
};

struct Machine {
    // The window has no frame (frame attribute 0), so its interior is rows 10 and 11, columns 0 to
    // 3, the cells shown() reads.
    explicit Machine(std::string keys) : backend(std::move(keys)), pc(config(), backend) {
        // Four columns, so a long line wraps onto the second row.
        pc.windows.make(WindowParams{1, 7, 0, "", 10, 0, 2, 4});
    }
    static PcConfig config() {
        PcConfig cfg;
        cfg.printer_path = "/dev/null";
        return cfg;
    }
    // Joins the window's two rows into one 8-character string. For "abcde\b\b", "abcd" fills row
    // 10 and "e" wraps to row 11; the first backspace erases "e" and the second goes back across
    // the wrap to erase "d", leaving "abc     ".
    std::string shown() const {
        return pc.screen.row_text(10).substr(0, 4) + pc.screen.row_text(11).substr(0, 4);
    }
    ScriptBackend backend;
    Pc pc;
};

TEST(LineInput, EditingKeys) {
    struct Case {
        std::string keys;
        std::optional<std::string> line;
        std::string shown;
        const char* msg;
    };
    using namespace std::string_literals;
    // The s suffix keeps the zero byte inside "a\0Hb\r"; that zero and the 'H' after it arrive as
    // one extended key, and without the suffix the string would end at the zero.
    const Case cases[] = {
        {"abc\r", "abc", "abc     ", "echoed as typed"},
        {"ab\bc\r", "ac", "ac      ", "backspace takes the character back and erases it"},
        {"\b\bx\r", "x", "x       ", "backspace on an empty line does nothing"},
        {"abcde\b\b\r", "abc", "abc     ", "backspace across the wrap"},
        {"a\0Hb\r"s, "ab", "ab      ", "an extended key (Up) is read and ignored"},
        {"ab\x1b", std::nullopt, "ab      ", "Esc abandons the line"},
        {"\r", "", "        ", "an empty line"},
    };
    for (const Case& c : cases) {
        Machine m(c.keys);
        EXPECT_EQ(read_line(m.pc), c.line) << c.msg;
        EXPECT_EQ(m.shown(), c.shown) << c.msg;
        // Together with the throw in poll, this shows the read took every scripted key and asked
        // for none beyond them.
        EXPECT_TRUE(m.backend.used_up()) << c.msg << ": reading stops at Enter or Esc";
    }
}

TEST(LineInput, Integers) {
    struct Case {
        std::string keys;
        std::optional<int> value;
        const char* msg;
    };
    // Accepted values are those of a signed 16-bit integer, -32768 to 32767; "99999999999" does
    // not fit even 32 bits, so any wrapped value would fail its case.
    const Case cases[] = {
        {"42\r", 42, "plain"},
        {"  -17  \r", -17, "blanks around and a sign"},
        {"+5\r", 5, "plus sign"},
        {"32767\r", 32767, "largest"},
        {"-32768\r", -32768, "smallest"},
        {"32768\r", std::nullopt, "too large for 16 bits"},
        {"-32769\r", std::nullopt, "too small for 16 bits"},
        {"99999999999\r", std::nullopt, "far too large"},
        {"4a\r", std::nullopt, "not a number"},
        {"- 4\r", std::nullopt, "sign apart from the digits"},
        {"-\r", std::nullopt, "sign alone"},
        {"\r", std::nullopt, "empty"},
        {"12\x1b", std::nullopt, "Esc"},
    };
    for (const Case& c : cases) {
        Machine m(c.keys);
        EXPECT_EQ(read_int(m.pc), c.value) << c.msg;
    }
}

}  // namespace
}  // namespace orbi
