// Minimize File Size on the store: unbonded lobes and valence lists go,
// angles become 0, and every atom keeps a fact naming its element.
#include "files/minimize.h"

#include <gtest/gtest.h>

#include <string>

#include "files/chemical_file.h"
#include "files/chemical_text.h"
#include "store/store_invariants.h"

namespace orbi {
namespace {

// A started store holding the text's facts, as a read leaves it.
FactStore loaded(const std::string& text) {
    // The parse runs under the name "MIN.DAT". EXPECT is used rather than ASSERT so that a failed
    // parse still returns a store: a started one with none of the text's facts. The case then
    // fails later with its own name attached.
    Result<FactStore> file = parse_chemical_text(text, "MIN.DAT");
    EXPECT_TRUE(file.ok()) << file.error().message;
    FactStore store;
    // Start facts go in before the file's facts, as a read does, so the store check at the start
    // of each case sees the same state a loaded file would.
    store.put_start_facts();
    if (file.ok()) load_into(store, std::move(*file));
    return store;
}

// Keeps the lines of fact_lines whose text begins with kind followed by "(", in store order, each
// ending in a newline. The "(" keeps kind "chemical" from matching "chemical_name(", because the
// character after "chemical" there is "_".
std::string lines_of_kind(const FactStore& store, const std::string& kind) {
    std::string out;
    const std::string text = fact_lines(store);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        // rfind with a start position of 0 can only match at position 0, so it works as a prefix
        // test.
        if (line.rfind(kind + "(", 0) == 0) out += line + "\n";
        at = end + 1;
    }
    return out;
}

TEST(Minimize, EveryAtomKeepsAFactNamingItsElement) {
    struct Case {
        const char* what;
        std::string file;
        std::string chemical_after;
    };
    const std::string located = "atomlocation(1,l(0,0,0,0.66,6.2832,6.2832,6.2832,1284),1)\n";
    const Case cases[] = {
        {"water after deleting both hydrogens: the oxygen keeps its first lobe",
         "chemical(a(1,\"O \",o(\"sp3'\",2,\"no\",0)))\n"
         "chemical(a(1,\"O \",o(\"sp3''\",2,\"no\",0)))\n"
         "chemical(a(1,\"O \",o(\"sp3`\",1,\"no\",0)))\n"
         "chemical(a(1,\"O \",o(\"sp3^\",1,\"no\",0)))\n" +
             located + "atom_count(2)\nvalencelist(1,1,2)\n",
         "chemical(a(1,\"O \",o(\"sp3'\",2,\"no\",0)))\n"},
        {"a bonded atom keeps only its bonded lobes; a lone one its first, in list order",
         "chemical(a(3,\"H \",o(\"1s\",1,\"no\",0)))\n"
         "chemical(a(1,\"C \",o(\"sp3'\",1,\"no\",0)))\n"
         "chemical(a(1,\"C \",o(\"sp3''\",1,\"\xE5\",2)))\n"
         "chemical(a(3,\"H \",o(\"2s\",0,\"no\",0)))\n"
         "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n" +
             located + "atom_count(4)\n",
         "chemical(a(3,\"H \",o(\"1s\",1,\"no\",0)))\n"
         "chemical(a(1,\"C \",o(\"sp3''\",1,\"\xE5\",2)))\n"
         "chemical(a(2,\"H \",o(\"1s\",1,\"\xE5\",1)))\n"},
        {"a lobe with a bond state but no partner is not free",
         "chemical(a(1,\"Na\",o(\"3s\",0,\"ion\",0)))\nchemical(a(1,\"Na\",o(\"3p\",0,\"no\",0)))\n" +
             located + "atom_count(2)\n",
         "chemical(a(1,\"Na\",o(\"3s\",0,\"ion\",0)))\n"},
    };
    for (const Case& c : cases) {
        FactStore store = loaded(c.file);
        // The input must pass the store check first, so any problem found after minimizing comes
        // from minimize_model itself.
        ASSERT_TRUE(store_problems(store, PrivateStore{}).empty()) << c.what << ": the file is consistent";
        minimize_model(store);
        EXPECT_EQ(lines_of_kind(store, "chemical"), c.chemical_after) << c.what;
        EXPECT_EQ(lines_of_kind(store, "atomlocation"), "atomlocation(1,l(0,0,0,0.66,0,0,0,1284),1)\n")
            << c.what;
        // This holds even for the first case, whose file had a valencelist fact.
        EXPECT_TRUE(store.valencelist.empty()) << c.what;
        // After minimizing, the store check must find nothing; each problem it reports becomes its
        // own failure.
        for (const std::string& p : store_problems(store, PrivateStore{}))
            ADD_FAILURE() << c.what << ": " << p;
    }
}

}  // namespace
}  // namespace orbi
