// Key scripts for the headless backend.
#include "hosts/input/key_script.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

using K = ScriptItem::Kind;

// The items as they are done, repeats written out.
std::vector<std::pair<K, int>> shape(const std::vector<ScriptItem>& items) {
    // Expands each item into as many entries as its repeat, taking the count for frames items and
    // the code for the rest, so repeats compare one by one.
    std::vector<std::pair<K, int>> out;
    for (const auto& i : items)
        for (int r = 0; r < i.repeat; ++r) out.emplace_back(i.kind, i.kind == K::frames ? i.count : i.code);
    return out;
}

size_t expanded_size(const std::vector<ScriptItem>& items) {
    size_t n = 0;
    // Sums the repeats without building the expansion, which matters for totals near a million.
    for (const auto& i : items) n += static_cast<size_t>(i.repeat);
    return n;
}

TEST(KeyScript, ParsesKeysTable) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::pair<K, int>> want;
    };
    const Case cases[] = {
        {"plain characters", "Ab", {{K::key, 'A'}, {K::key, 'b'}}},
        {"line breaks ignored", "a\nb\r\n", {{K::key, 'a'}, {K::key, 'b'}}},
        {"comment lines", "# <bogus> here\nx", {{K::key, 'x'}}},
        {"a # later in a line is typed", "x#", {{K::key, 'x'}, {K::key, '#'}}},
        {"named keys",
         "<cr><enter><esc><space><tab><bs>",
         {{K::key, 13}, {K::key, 13}, {K::key, 27}, {K::key, 32}, {K::key, 9}, {K::key, 8}}},
        {"extended keys",
         "<up><pgdn><f1><f10>",
         {{K::extended_key, 72}, {K::extended_key, 81}, {K::extended_key, 59}, {K::extended_key, 68}}},
        {"lt and a lone >", "<lt>>", {{K::key, '<'}, {K::key, '>'}}},
        {"repeat", "<right*3>", {{K::extended_key, 77}, {K::extended_key, 77}, {K::extended_key, 77}}},
        {"repeat zero", "<right*0>x", {{K::key, 'x'}}},
        {"mouse", "<click:middle><move:-3,4>", {{K::click, 2}, {K::move, 0}}},
        {"frames", "<frames:5>", {{K::frames, 5}}},
        {"the host's undo and redo", "<undo><redo>", {{K::host_action, 0}, {K::host_action, 1}}},
        {"UTF-8 to code page 437", "\xC3\xA9\xCF\x83", {{K::key, 0x82}, {K::key, 0xE5}}},
    };
    // A # starts a comment only at the start of a line; <lt> types '<' while a lone > types
    // itself; a zero repeat leaves no item; a move shows code 0 here, and its offsets are checked
    // below.
    for (const auto& c : cases) {
        // Each case parses alone with "t" as the file name; on failure the message is printed
        // before the case stops.
        auto r = parse_key_script(c.text, "t");
        ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().message;
        EXPECT_EQ(shape(*r), c.want) << c.what;
    }
    // Move offsets are signed, and -3 and 4 land in dx and dy.
    auto mv = parse_key_script("<move:-3,4>", "t");
    EXPECT_EQ((*mv)[0].dx, -3);
    EXPECT_EQ((*mv)[0].dy, 4);
    // A dump keeps its name as written, hyphen included.
    auto dump = parse_key_script("<dump:after-start>", "t");
    EXPECT_EQ((*dump)[0].kind, K::dump);
    EXPECT_EQ((*dump)[0].name, "after-start");
}

TEST(KeyScript, RejectsWithLineNumbers) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {{"<bogus>", 1},
                          {"ab\n\n<cr><crr>", 3},
                          {"<right*x>", 1},
                          {"<click:side>", 1},
                          {"<move:1>", 1},
                          {"<frames:-1>", 1},
                          {"x\n<dump:>", 2},
                          {"<dump:a/b>", 1},
                          {"<cr", 1},
                          {"<right*2000000000>", 1},
                          {"<move:2147483647,0>", 1},
                          {"x\n<move:-2147483648,0>", 2},
                          {"<move:0,-2147483648>", 1},
                          {"<move:-10001,0>", 1}};
    for (const auto& c : cases) {
        auto r = parse_key_script(c.text, "keys.txt");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error().line, c.line) << c.text;
        // The error carries the file name given as the second argument.
        EXPECT_EQ(r.error().file, "keys.txt");
    }
}

// Typed text must be well-formed UTF-8. Read leniently, the overlong C0 80
// would type NUL and then H, which the PC takes for the Up arrow.
TEST(KeyScript, RefusesTextThatIsNotUtf8WithWhereItIs) {
    struct Case {
        std::string text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"\xC0\x80H", 1, "the line is not valid UTF-8: an overlong form at byte offset 0"},
        {"ok\n<cr>ab\xED\xA0\x80", 2, "the line is not valid UTF-8: a surrogate at byte offset 6"},
        {"<up>\xE2\x82", 1, "the line is not valid UTF-8: a sequence cut short at byte offset 4"},
        {"\xF4\x90\x80\x80<cr>", 1, "the line is not valid UTF-8: a code point above U+10FFFF at byte offset 0"},
    };
    for (const auto& c : cases) {
        auto r = parse_key_script(c.text, "keys.txt");
        ASSERT_FALSE(r.ok()) << c.message;
        EXPECT_EQ(r.error().line, c.line) << c.message;
        // The message is compared whole, so its exact wording is part of what the parser promises.
        EXPECT_EQ(r.error().message, c.message);
    }
}

TEST(KeyScript, TotalExpansionIsBounded) {
    // Each token is within its own limit; together they would be 30 million
    // items and gigabytes of memory.
    std::string storm;
    // Each line is a frames item of count 0 repeated 100000 times, so 300 lines would make 30
    // million items.
    for (int i = 0; i < 300; ++i) storm += "<frames:0*100000>\n";
    auto r = parse_key_script(storm, "storm.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("expands to more than 1000000"), std::string::npos) << r.error().message;
    // Ten lines make exactly 1000000 items, which is still allowed; the eleventh brings the total
    // to 1100000, so it is the line reported.
    EXPECT_EQ(r.error().line, 11) << "the line where the bound is passed";

    // 1000001 characters are one past the bound, since each typed character counts as one item.
    std::string typed(1000001, 'x');
    EXPECT_FALSE(parse_key_script(typed, "t").ok()) << "plain characters count too";
    // 100000 repeated frames plus 900000 characters make exactly 1000000, the largest total
    // allowed.
    auto fits = parse_key_script("<frames:0*100000>\n" + std::string(900000, 'x'), "t");
    ASSERT_TRUE(fits.ok()) << fits.error().message;
    EXPECT_EQ(expanded_size(*fits), 1000000u);
    EXPECT_EQ(fits->size(), 900001u) << "the repeated frames stay one item";
}

TEST(KeyScript, QueueHandsOutEachRepeatAfresh) {
    // The script holds frames of 2 twice, a key repeated zero times, then a and two escapes.
    auto r = parse_key_script("<frames:2*2><cr*0>a<esc*2>", "t");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->size(), 3u) << "frames, a, esc; the zero repeat is left out";
    ScriptQueue q(std::move(*r));
    std::vector<std::pair<K, int>> seen;
    for (; !q.empty(); q.pop_front()) {
        // front returns a reference, so the loop can change the item the way a backend does.
        ScriptItem& it = q.front();
        seen.emplace_back(it.kind, it.kind == K::frames ? it.count : it.code);
        if (it.kind == K::frames) it.count = 0;  // as a backend counts its frames down
    }
    // Each repeat starts from the parsed count: zeroing the first frames item does not carry over,
    // and esc*2 comes out as two separate keys.
    const std::vector<std::pair<K, int>> want = {
        {K::frames, 2}, {K::frames, 2}, {K::key, 'a'}, {K::key, 27}, {K::key, 27}};
    EXPECT_EQ(seen, want) << "the second frames item is not the first one counted down";
}

TEST(KeyScript, AppendedItemsPlayAfterTheRestAndLeaveTheFrontAlone) {
    auto first = parse_key_script("<frames:3>a", "t");
    auto more = parse_key_script("b<esc*2>", "t");
    auto again = parse_key_script("c", "t");
    ASSERT_TRUE(first.ok() && more.ok() && again.ok());
    ScriptQueue q(std::move(*first));
    // Lowers the count through front to show that a later append keeps the front item as it is.
    q.front().count = 1;  // a frames item partly counted down
    q.append(std::move(*more));
    EXPECT_EQ(q.front().count, 1) << "appending does not restart the front item";
    std::string keys;
    // The first pop_front drops the frames item, so the loop reads a from the first script and
    // then the appended b and two escapes, 27 each.
    for (q.pop_front(); !q.empty(); q.pop_front()) keys += static_cast<char>(q.front().code);
    EXPECT_EQ(keys, std::string("ab\x1b\x1b")) << "appended items come after what was waiting, each repeat";
    // Appending to an emptied queue makes it non-empty again, with the new item at the front.
    q.append(std::move(*again));
    ASSERT_FALSE(q.empty()) << "a used-up queue takes more";
    EXPECT_EQ(q.front().code, 'c');
    q.pop_front();
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace orbi
