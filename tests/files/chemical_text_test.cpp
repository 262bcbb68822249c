// The text of a chemical file: exact lines from the writer, the reader's
// inverse and its liberal input, and the reasons it gives for bad lines.
#include "files/chemical_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>

#include "store/fact_kinds.h"

namespace orbi {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ORBI_SOURCE_DIR) + "/tests/files/fixtures/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ChemicalText, StartStoreWritesTheFiveStartLines) {
    FactStore store;
    store.put_start_facts();
    EXPECT_EQ(fact_lines(store),
              "chemical_name(\"  \")\n"
              "commandactive(\"Atom \")\n"
              "viewshown(\"Fnt\")\n"
              "grid(8)\n"
              "atom_count(1)\n");
}

// Every kind's line form, read back to the same fact.
TEST(ChemicalText, EachKindHasOneLineFormBothWays) {
    struct Case {
        AnyFact fact;
        const char* line;
        const char* what;
    };
    const Case cases[] = {
        {ChemicalName{Symbol{"Ethane"}}, "chemical_name(\"Ethane\")", "name"},
        {ChemicalName{Symbol{"say \"hi\"\\now\nthen"}}, "chemical_name(\"say \\\"hi\\\"\\\\now\\nthen\")",
         "the three escapes"},
        {ChemicalName{Symbol{"\xE5\xE3\r\t\x01"}}, "chemical_name(\"\xE5\xE3\r\t\x01\")",
         "every other byte as it is"},
        {Chemical{A{1, Symbol{"C"}, O{Symbol{"sp3'"}, 1, Symbol{"\xE5"}, 2}}},
         "chemical(a(1,\"C\",o(\"sp3'\",1,\"\xE5\",2)))", "nested a and o records"},
        {AtomLocation{1, L{10, -20, 0, 0.77, 6.2832, 6.2832, 6.2832, 1537}, 1},
         "atomlocation(1,l(10,-20,0,0.77,6.2832,6.2832,6.2832,1537),1)", "a first atom, never turned"},
        {AtomLocation{-32768, L{32767, -32768, 0, 100, 0, -0.5, 1e9, -1}, 2},
         "atomlocation(-32768,l(32767,-32768,0,100,0,-0.5,1.E+09,-1),2)", "16-bit limits"},
        {CommandActive{Symbol{"Atom "}}, "commandactive(\"Atom \")", "trailing blank kept"},
        {ViewShown{Symbol{"Fnt"}}, "viewshown(\"Fnt\")", "face"},
        {Grid{8}, "grid(8)", "grid"},
        {Number{-3}, "number(-3)", "number"},
        {AtomCount{1}, "atom_count(1)", "atom count"},
        {BondList{2, 1, 3, Symbol{"sp2"}, Symbol{"p"}, Symbol{"\xE3"}},
         "bondlist(2,1,3,\"sp2\",\"p\",\"\xE3\")", "bond list"},
        {ValenceList{4, 1, 3}, "valencelist(4,1,3)", "valence list"},
        {AddFile{7, "X.DAT", 1, 2, 3, 0.5, 1.5e12, -1e-10, 9},
         "addfile(7,\"X.DAT\",1,2,3,0.5,1.5E+12,-0.0000000001,9)", "addfile: a plain string"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fact_line(c.fact), c.line) << c.what;
        Result<AnyFact> back = parse_fact_line(c.line);
        ASSERT_TRUE(back.ok()) << c.what << ": " << back.error().message;
        EXPECT_TRUE(*back == c.fact) << c.what << ": read back as " << fact_line(*back);
        EXPECT_EQ(kind_name(*back), kind_name(c.fact)) << c.what;
    }
}

// Short texts are copied whole with a quick look for the bytes that need
// escaping; wherever such a byte sits in a text of any short length, the
// line escapes it as it does in a long text, alone or in a whole file.
TEST(ChemicalText, ShortTextsEscapeTheirSpecialBytesWhereverTheySit) {
    const std::pair<char, const char*> specials[] = {{'\n', "\\n"}, {'"', "\\\""}, {'\\', "\\\\"}};
    for (std::size_t length = 1; length <= 20; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const auto& [byte, escaped] : specials) {
                std::string text(length, 'a'), written(length, 'a');
                if (at < length) {  // at == length: no special byte at all
                    text[at] = byte;
                    written.replace(at, 1, escaped);
                }
                const Chemical fact{A{1, Symbol{text}, O{Symbol{"s"}, 1, Symbol{text}, 0}}};
                const std::string line =
                    "chemical(a(1,\"" + written + "\",o(\"s\",1,\"" + written + "\",0)))";
                const std::string what =
                    "length " + std::to_string(length) + ", byte at " + std::to_string(at);
                ASSERT_EQ(fact_line(fact), line) << what;
                FactStore store;
                store.chemical.append(fact);
                ASSERT_EQ(fact_lines(store), line + "\n") << what;
            }
        }
    }
}

// Kinds come in the fixed order whatever order they were stored in; within
// a kind, list order (prepends in front).
TEST(ChemicalText, KindsInFileOrderFactsInListOrder) {
    FactStore store;
    store.valencelist.append(ValenceList{1, 1, 4});
    store.atomlocation.append(AtomLocation{1, L{}, 1});
    store.atomlocation.prepend(AtomLocation{2, L{}, 1});
    store.grid.append(Grid{8});
    store.chemical_name.append(ChemicalName{Symbol{"  "}});
    EXPECT_EQ(fact_lines(store),
              "chemical_name(\"  \")\n"
              "atomlocation(2,l(0,0,0,0,0,0,0,0),1)\n"
              "atomlocation(1,l(0,0,0,0,0,0,0,0),1)\n"
              "grid(8)\n"
              "valencelist(1,1,4)\n");
}

TEST(ChemicalText, FixtureOfEveryKindReadsAndWritesBackByteIdentical) {
    const std::string text = fixture("every_kind.DAT");
    ASSERT_FALSE(text.empty()) << "fixture missing";
    Result<FactStore> store = parse_chemical_text(text, "every_kind.DAT");
    ASSERT_TRUE(store.ok()) << store.error().message << " (line " << store.error().line << ")";
    EXPECT_EQ(fact_lines(*store), text);

    // The fixture must really hold what it is there for.
    const FactStore& s = *store;
    EXPECT_EQ(s.chemical_name.first()->name, Symbol{"Ring \"A\" \\ 2"});
    EXPECT_EQ(s.chemical.all()[0].a.lobe.bond_state, Symbol{"\xE5"});
    EXPECT_EQ(s.chemical.all()[2].a.lobe.bond_state, Symbol{"\xE3"});
    EXPECT_EQ(s.addfile.first()->s, "PART\nTWO.DAT");
    EXPECT_EQ(s.atomlocation.all()[1].l.z, -32768);
    std::size_t kinds_present = 0;
    for (std::size_t n : {s.chemical_name.size(), s.chemical.size(), s.atomlocation.size(),
                          s.commandactive.size(), s.viewshown.size(), s.grid.size(), s.number.size(),
                          s.atom_count.size(), s.bondlist.size(), s.valencelist.size(), s.addfile.size()}) {
        kinds_present += n > 0;
    }
    EXPECT_EQ(kinds_present, 11u);
}

// CR LF, blanks and tabs around items, blank lines and a missing last LF:
// all read as the exact text does.
TEST(ChemicalText, ReaderIsLiberalWithLayout) {
    const std::string exact =
        "chemical_name(\"a b\")\n"
        "chemical(a(1,\"C\",o(\"sp3'\",1,\"no\",0)))\n"
        "atomlocation(1,l(0,0,0,0.77,6.2832,6.2832,6.2832,1537),1)\n"
        "grid(8)\n";
    const std::string loose =
        "\r\n"
        "  chemical_name ( \"a b\" ) \r\n"
        "\t\n"
        "chemical( a ( 1 ,\t\"C\" , o( \"sp3'\" ,1, \"no\",0 ) ) )\r\n"
        "atomlocation(1,l(0,0,0,.77,6.2832E0,6.2832,6.2832,1537),1)\n"
        "   \n"
        "grid(8)";
    Result<FactStore> a = parse_chemical_text(exact, "exact");
    Result<FactStore> b = parse_chemical_text(loose, "loose");
    ASSERT_TRUE(a.ok()) << a.error().message;
    ASSERT_TRUE(b.ok()) << b.error().message << " (line " << b.error().line << ")";
    EXPECT_TRUE(*a == *b) << fact_lines(*b);
    EXPECT_EQ(fact_lines(*b), exact);
}

// A backslash before anything but n, '"' or '\' keeps both bytes; written
// back, the backslash is escaped, so the fact survives another round.
TEST(ChemicalText, LoneBackslashStandsForItself) {
    Result<AnyFact> f = parse_fact_line("chemical_name(\"a\\qb\\\")");
    ASSERT_FALSE(f.ok()) << "\\\" is an escaped quote, so this text has no closing quote";

    f = parse_fact_line("chemical_name(\"a\\qb\\\\\")");
    ASSERT_TRUE(f.ok()) << f.error().message;
    EXPECT_EQ(std::get<ChemicalName>(*f).name, Symbol{"a\\qb\\"});
    EXPECT_EQ(fact_line(*f), "chemical_name(\"a\\\\qb\\\\\")");
}

TEST(ChemicalText, BadLinesGiveTheirReason) {
    struct Case {
        const char* line;
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"foo(1)", "Unknown kind 'foo'"},
        {"Grid(8)", "Unknown kind 'Grid'"},
        {"(8)", "Expected a kind name"},
        {"grid 8", "Expected '(' after the kind name grid"},
        {"chemical(a(1,", "The line ends where the element should be"},
        {"chemical(a(1,\"C\"", "The line ends after the element"},
        {"valencelist(1,2,3", "Missing ')' after the valence"},
        {"valencelist(1,2)", "Expected ',' after the order, found ')'"},
        {"valencelist(1,2,3,4)", "Expected ')' after the valence, found ','"},
        {"valencelist(1 2,3)", "Expected ',' after the atom number, found '2'"},
        {"atom_count(40000)", "atom count 40000 is out of the 16-bit range"},
        {"atom_count(-32769)", "atom count -32769 is out of the 16-bit range"},
        {"atom_count(99999999999999999999)", "out of the 16-bit range"},
        {"atom_count(1.5)", "atom count must be a whole number, found '1.5'"},
        {"atom_count(x)", "atom count must be a whole number, found 'x'"},
        {"atom_count(\"1\")", "atom count must be a whole number, found '\"'"},
        {"chemical_name(\"abc)", "chemical name has no closing quote"},
        {"chemical_name(\"abc\\\")", "chemical name has no closing quote"},
        {"chemical_name(abc)", "chemical name must be a text in double quotes"},
        {"chemical(b(1,\"C\",o(\"s\",1,\"no\",0)))", "Expected the record a(...) as the atom record"},
        {"chemical(a(1,\"C\",o \"s\",1,\"no\",0)))", "Expected '(' after the record name o"},
        {"atomlocation(1,l(0,0,0,nan,0,0,0,0),1)", "radius must be a real number, found 'nan'"},
        {"atomlocation(1,l(0,0,0,1e999,0,0,0,0),1)", "radius 1e999 is out of the range"},
        {"atomlocation(1,l(0,0,0,1.5x,0,0,0,0),1)", "radius must be a real number, found '1.5x'"},
        {"grid(8))", "Unexpected ')' after the end of the fact"},
        {"grid(8) grid(8)", "Unexpected 'g' after the end of the fact"},
        {"grid(8\x01)", "found byte 0x01"},
        {"", "The line holds no fact"},
    };
    for (const Case& c : cases) {
        Result<AnyFact> r = parse_fact_line(c.line);
        ASSERT_FALSE(r.ok()) << "accepted: " << c.line;
        EXPECT_NE(r.error().message.find(c.reason), std::string::npos)
            << c.line << "\n  gave: " << r.error().message << "\n  want: " << c.reason;
    }
}

// The first bad line stops the file; its number counts blank lines too.
TEST(ChemicalText, FileErrorNamesFileAndLine) {
    const std::string text =
        "chemical_name(\"  \")\n"
        "\n"
        "grid(8)\r\n"
        "grid(8\n"
        "foo(1)\n";
    Result<FactStore> r = parse_chemical_text(text, "TEMP.DAT");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().file, "TEMP.DAT");
    EXPECT_EQ(r.error().line, 4);
    EXPECT_NE(r.error().message.find("Missing ')'"), std::string::npos) << r.error().message;

    Result<FactStore> empty = parse_chemical_text("", "EMPTY.DAT");
    ASSERT_TRUE(empty.ok()) << "an empty file holds no facts, which is not an error";
    EXPECT_TRUE(*empty == FactStore{});
}

// A file's lines in the writer's form are read a quick way, the rest as a
// single line is: each line here, alone in a file (with a LF, a CR and a
// LF, or neither), must give exactly what parse_fact_line gives it: the
// same fact, or the same error. Lines in the writer's form and lines one
// step beside it, in every kind of field.
TEST(ChemicalText, FileLinesReadAsSingleLinesDo) {
    const std::string long_text(k_max_text_bytes, 'x');
    // A real of so many zeros that its line is as long as a line may be.
    const std::string real_at_limit = [] {
        const std::string head = "atomlocation(1,l(0,0,0,0.", tail = "1,0,0,0,0),1)";
        return head + std::string(longest_fact_line() - head.size() - tail.size(), '0') + tail;
    }();
    const std::string lines[] = {
        "chemical(a(1,\"C\",o(\"sp3'\",1,\"no\",0)))",
        "chemical(a(-32768,\"C \",o(\"\",32767,\"\xE5\",2)))",
        "chemical(a(1,\"C\",o(\"sp3'\",1,\"no\",0))) ",
        "chemical(a(1,\"C\",o(\"sp3'\",1,\"no\",0))",
        "chemical(a(1,\"C\",o(\"sp3'\",1,\"no\",0))))",
        "chemical(a(1,\"C\",o(\"sp3'\",1,\"no\",0)))x",
        "chemical(a(1,\"C\",o(\"sp3'\",1,\"no\",00)))",
        "chemical(a(1,\"C\",p(\"sp3'\",1,\"no\",0)))",
        "chemical(a(1,\"C\",o (\"sp3'\",1,\"no\",0)))",
        "chemical(a(1,\"C\\\"\",o(\"sp3'\",1,\"no\",0)))",
        "chemical(a(1,\"a\\qb\",o(\"sp3'\",1,\"no\",0)))",
        "chemical(a(1,\"C,(\",o(\"sp3'\",1,\"no\",0)))",
        "chemical(a(40000,\"C\",o(\"sp3'\",1,\"no\",0)))",
        "chemical(a(1x,\"C\",o(\"sp3'\",1,\"no\",0)))",
        "chemical(a(1.0,\"C\",o(\"sp3'\",1,\"no\",0)))",
        "chemical(a(-0,\"C\",o(\"sp3'\",1,\"no\",0)))",
        "atomlocation(1,l(0,-5,7,0.77,6.2832,-3.1416,1.E+09,1537),1)",
        "atomlocation(1,l(0,0,0,0.00000000012345678901,1.2345678901E+11,-0,5.,1537),2)",
        "atomlocation(1,l(0,0,0,.5,1e-3,0.30000000000000004,9007199254740993,1537),1)",
        "atomlocation(1,l(0,0,0,1e999,0,0,0,0),1)",
        "atomlocation(1,l(0,0,0,1.5.5,0,0,0,0),1)",
        real_at_limit,
        "chemical_name(\"" + long_text + "\")",
        "chemical_name(\"" + long_text + "x\")",
        "chemical_name(\"no end)",
        "commandactive(\"Atom \")",
        "commandactive(\"Nope \")",
        "viewshown(\"Fnt\")",
        "viewshown(\"Up\")",
        "grid(8)",
        "grid(8",
        "grid()",
        "grid(,8)",
        "grids(8)",
        "grid",
        "bondlist(1,1,2,\"2s\",\"1s\",\"\xE5\")",
        "valencelist(1,2,3)",
        "valencelist(1,2,3,4)",
        "addfile(1,\"a.dat\",2,3,4,0.5,-1.5E-20,7,5)",
        "addfile(1,\"a.dat\",2,3,4,0.5,-1.5E-20,7)",
        "number(-32768)",
        "atom_count(32767)",
        "atom_count(32768)",
    };
    for (const std::string& line : lines) {
        const Result<AnyFact> single = parse_fact_line(line);
        for (const char* end : {"\n", "\r\n", ""}) {
            const std::string how = line.substr(0, 80) + (*end == '\r' ? " with CR LF"
                                                          : *end       ? " with LF"
                                                                       : "");
            const Result<FactStore> file = parse_chemical_text(line + end, "ONE.DAT");
            ASSERT_EQ(file.ok(), single.ok())
                << how << ": " << (file.ok() ? single.error().message : file.error().message);
            if (!single.ok()) {
                EXPECT_EQ(file.error().message, single.error().message) << how;
                EXPECT_EQ(file.error().line, 1) << how;
                continue;
            }
            FactStore expected;
            std::visit(
                [&](const auto& fact) {
                    fact_kinds::list_of<std::decay_t<decltype(fact)>>(expected).append(fact);
                },
                *single);
            EXPECT_TRUE(*file == expected) << how << "\n  read: " << fact_lines(*file);
        }
    }
}

// A text never runs on past its line, even when a later line would close
// its quote and make the rest well formed: the line that leaves a quote
// open is refused as it is alone, with its own line number, and the next
// line is not taken into it.
TEST(ChemicalText, AQuoteLeftOpenEndsWithItsLine) {
    struct Case {
        std::string open_line;  // ends inside a text
        std::string next_line;  // closes that text and the fact
    };
    const Case cases[] = {
        {"chemical(a(1,\"C", "\",o(\"sp3'\",1,\"no\",0)))"},
        {"chemical(a(1,\"C\",o(\"sp3'\",1,\"no", "\",0)))"},
        {"chemical_name(\"a", "\")"},
        {"bondlist(1,1,2,\"2s\",\"1s\",\"p", "\")"},
    };
    for (const Case& c : cases) {
        const Result<AnyFact> alone = parse_fact_line(c.open_line);
        ASSERT_FALSE(alone.ok()) << c.open_line << " is refused alone";
        for (const char* end : {"\n", "\r\n"}) {
            const std::string text = "grid(8)" + std::string(end) + c.open_line + end + c.next_line + end;
            const std::string how = c.open_line + (*end == '\r' ? " with CR LF" : " with LF");
            const Result<FactStore> file = parse_chemical_text(text, "OPEN.DAT");
            ASSERT_FALSE(file.ok()) << how << " read as " << fact_lines(*file);
            EXPECT_EQ(file.error().line, 2) << how;
            EXPECT_EQ(file.error().message, alone.error().message) << how;
        }
    }
}

// A file is parsed as it is read, in pieces that may cut a line anywhere:
// between CR and LF, inside a quoted text, right after a LF. Every way of
// cutting these texts in two or three gives what the whole text gives.
TEST(ChemicalText, PiecesCutAnywhereReadAsTheWholeText) {
    const std::string good =
        "chemical_name(\"a, \\\"quoted\\\" name\")\r\n"
        "\n"
        "  \t \n"
        "chemical(a(1,\"C \",o(\"sp3'\",1,\"no\",0)))\n"
        "atomlocation(1,l(0,-5,7,0.77,6.2832,6.2832,6.2832,1537),1)\n"
        "grid(8)";  // the last line without its LF
    const std::string bad = good + "\nfoo(1)\n";
    for (const std::string& text : {good, bad}) {
        const Result<FactStore> whole = parse_chemical_text(text, "P.DAT");
        auto same = [&](const Result<FactStore>& got, const std::string& how) {
            ASSERT_EQ(got.ok(), whole.ok()) << how;
            if (whole.ok()) {
                EXPECT_EQ(fact_lines(*got), fact_lines(*whole)) << how;
            } else {
                EXPECT_EQ(got.error().line, whole.error().line) << how;
                EXPECT_EQ(got.error().message, whole.error().message) << how;
            }
        };
        for (std::size_t i = 0; i <= text.size(); ++i) {
            for (std::size_t j = i; j <= text.size(); ++j) {
                ChemicalTextReader reader("P.DAT");
                reader.take(std::string_view(text).substr(0, i));
                reader.take(std::string_view(text).substr(i, j - i));
                reader.take(std::string_view(text).substr(j));
                same(reader.finish(), "cut at " + std::to_string(i) + " and " + std::to_string(j));
            }
        }
    }
    ASSERT_TRUE(parse_chemical_text(good, "P.DAT").ok());
    EXPECT_EQ(parse_chemical_text(bad, "P.DAT").error().line, 7);
}

}  // namespace
}  // namespace orbi

namespace orbi {
namespace {

bool has_control_byte(const std::string& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) return true;
    }
    return false;
}

// Texts from the file reach a message escaped, so an escape sequence in a
// file can neither move the pop-up's cursor nor drive a terminal.
TEST(ChemicalText, MessagesShowControlBytesEscaped) {
    struct Case {
        std::string line;
        const char* shown;  // a part of the message
    };
    const Case cases[] = {
        {"commandactive(\"\x1B[2J\")", "Unknown command name \"\\x1B[2J\""},
        {"viewshown(\"F\x07\\nt\x7F\")", "Unknown face name \"F\\x07\\nt\\x7F\""},
        {"viewshown(\"\\\"q\\\\\")", "Unknown face name \"\\\"q\\\\\""},
        {"viewshown(\"\xE5\r\")", "Unknown face name \"\xE5\\x0D\""},
        {"grid(8\x1B)", "found byte 0x1B"},
    };
    for (const Case& c : cases) {
        Result<AnyFact> r = parse_fact_line(c.line);
        ASSERT_FALSE(r.ok()) << "accepted: " << c.line;
        EXPECT_NE(r.error().message.find(c.shown), std::string::npos)
            << "gave: " << r.error().message << "\n  want: " << c.shown;
        EXPECT_FALSE(has_control_byte(r.error().message)) << r.error().message;
    }
    Result<double> real = parse_real("1\x1B[0m");
    ASSERT_FALSE(real.ok());
    EXPECT_EQ(real.error().message, "'1\\x1B[0m' is not a real number.");

    // Every byte, in each text that a message repeats.
    for (int b = 0; b < 256; ++b) {
        const std::string text = std::string("A") + static_cast<char>(b) + "B";
        for (const char* kind : {"commandactive", "viewshown"}) {
            const std::string file = std::string(kind) + "(\"" + text + "\")\n";
            Result<FactStore> r = parse_chemical_text(file, "BYTES.DAT");
            if (r.ok()) continue;  // a '"' or '\' ends or escapes the text; none is a command
            EXPECT_FALSE(has_control_byte(r.error().message)) << "byte " << b << ": " << r.error().message;
        }
    }
}

// A chemical fact whose three texts each hold `n` bytes that are all written
// escaped, and whose numbers are at their longest.
Chemical longest_chemical(std::size_t n) {
    const Symbol text{std::string(n, '"')};
    return Chemical{A{-32768, text, O{text, -32768, text, -32768}}};
}

// Texts hold at most k_max_text_bytes, which bounds every line the writer
// can write; the reader takes lines up to that bound and no longer.
TEST(ChemicalText, LinesAreBoundedByTheLongestFactLine) {
    const std::size_t longest = longest_fact_line();
    const std::string max_text(k_max_text_bytes, '\\');
    const AnyFact at_limit[] = {
        ChemicalName{Symbol{max_text}},
        longest_chemical(k_max_text_bytes),
        AtomLocation{-32768,
                     L{-32768, -32768, -32768, -1.2345678901e-100, -1.2345678901e-10, -1.2345678901e+100,
                       -0.00012345678901, -32768},
                     -32768},
        BondList{-32768, -32768, -32768, Symbol{max_text}, Symbol{max_text}, Symbol{max_text}},
        AddFile{-32768, max_text, -32768, -32768, -32768, -1.2345678901e-100, -1.2345678901e-10,
                -1.2345678901e+100, -32768},
    };
    for (const AnyFact& f : at_limit) {
        const std::string line = fact_line(f);
        EXPECT_LE(line.size(), longest) << kind_name(f);
        Result<FactStore> back = parse_chemical_text(line + "\r\n", "LONG.DAT");
        ASSERT_TRUE(back.ok()) << kind_name(f) << ": " << back.error().message;
        EXPECT_EQ(fact_lines(*back), line + "\n") << kind_name(f);
    }

    // Blanks are allowed around items, up to the bound exactly.
    const std::string base = fact_line(longest_chemical(k_max_text_bytes));
    ASSERT_LT(base.size(), longest);
    const std::string full = base + std::string(longest - base.size(), ' ');
    struct Case {
        std::string text;
        bool ok;
        const char* what;
    };
    const Case cases[] = {
        {full + "\n", true, "a line of the longest length"},
        {full + "\r\n", true, "the longest line with a CR"},
        {"grid(8)\n\n" + full + " \n", false, "one byte more"},
        {"grid(8)\n\n" + full + " \r\n", false, "one byte more, with a CR"},
        {"grid(8)\n\n" + full + " ", false, "one byte more, at the end of the file"},
    };
    for (const Case& c : cases) {
        Result<FactStore> r = parse_chemical_text(c.text, "LONG.DAT");
        ASSERT_EQ(r.ok(), c.ok) << c.what << ": " << (r.ok() ? "" : r.error().message);
        if (c.ok) continue;
        EXPECT_EQ(r.error().line, 3) << c.what;
        EXPECT_EQ(r.error().message, "The line is longer than " + std::to_string(longest) +
                                         " bytes, the longest a chemical file holds.")
            << c.what;
    }
}

TEST(ChemicalText, TextsLongerThanAFileHoldsAreRefusedOrCut) {
    const std::string too_long(k_max_text_bytes + 1, 'x');
    struct Case {
        std::string line;
        const char* message;
    };
    const Case cases[] = {
        {"chemical_name(\"" + too_long + "\")",
         "The chemical name is longer than 4096 characters, the most a chemical file holds."},
        {"chemical(a(1,\"" + std::string(k_max_text_bytes, 'x') + "\\n\",o(\"s\",1,\"no\",0)))",
         "The element is longer than 4096 characters, the most a chemical file holds."},
        {"addfile(1,\"" + too_long + "\",0,0,0,0,0,0,0)",
         "The text is longer than 4096 characters, the most a chemical file holds."},
    };
    for (const Case& c : cases) {
        Result<AnyFact> r = parse_fact_line(c.line);
        ASSERT_FALSE(r.ok()) << c.message;
        EXPECT_EQ(r.error().message, c.message);
    }

    FactStore store;
    store.put_start_facts();
    ASSERT_TRUE(check_text_lengths(store).ok());
    store.chemical.append(longest_chemical(k_max_text_bytes));
    ASSERT_TRUE(check_text_lengths(store).ok()) << "texts at the limit fit";
    store.bondlist.append(BondList{1, 1, 1, Symbol{"p"}, Symbol{too_long}, Symbol{"p"}});
    store.set_chemical_name(Symbol{too_long + "y"});
    Status st = check_text_lengths(store);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().message, std::string(cases[0].message)) << "the first in file order";

    // The writer itself never writes more: the text is cut to the limit.
    Result<FactStore> back = parse_chemical_text(fact_lines(store), "CUT.DAT");
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(back->current_chemical_name()->text(), std::string(k_max_text_bytes, 'x'));
    EXPECT_EQ(back->bondlist.first()->lobe2.text(), std::string(k_max_text_bytes, 'x'));
}

// Pieces of one endless line: refused with the piece that takes it past the
// bound, not later, and nothing after that is taken.
TEST(ChemicalText, AnEndlessLineIsRefusedAsSoonAsItPassesTheBound) {
    const std::size_t longest = longest_fact_line();
    ChemicalTextReader reader("ENDLESS.DAT");
    ASSERT_TRUE(reader.take("grid(8)\nchemical_name(\"x\")\n"));
    const std::string piece(1000, ' ');
    std::size_t taken = 0;
    while (taken + piece.size() <= longest + 1) {
        ASSERT_TRUE(reader.take(piece)) << "within the bound after " << taken;
        taken += piece.size();
    }
    EXPECT_FALSE(reader.take(piece)) << "past the bound at " << taken + piece.size();
    EXPECT_FALSE(reader.take("\n")) << "a refused file takes nothing more";
    Result<FactStore> r = reader.finish();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().line, 3);
    EXPECT_EQ(r.error().file, "ENDLESS.DAT");
    EXPECT_NE(r.error().message.find("longer than"), std::string::npos) << r.error().message;
}

}  // namespace
}  // namespace orbi
