// Several files put in place all or none.
#include "files/output_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "support/cli.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so the contents are compared exactly.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A set of the names in the directory; comparing it to the two final names catches any temporary
// file left behind.
std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// Returns a writer that puts the whole text as one piece and reports success. It captures text by
// value, so the writer outlives the argument.
auto bytes(const std::string& text) {
    return [text](const PieceSink& put) -> Status {
        put(text);
        return Ok{};
    };
}

TEST(OutputFiles, NothingIsReplacedUntilEveryFileIsWritten) {
    struct Case {
        const char* what;
        std::function<Status(const PieceSink&)> second;
        bool commit;
        bool replaced;
    };
    const Case cases[] = {
        {"both written and committed", bytes("new b"), true, true},
        {"both written, never committed", bytes("new b"), false, false},
        {"the second fails", [](const PieceSink&) -> Status { return Error{"no picture"}; }, true, false},
        {"the second throws", [](const PieceSink&) -> Status { throw std::runtime_error("x"); }, true, false},
    };
    for (const auto& c : cases) {
        const fs::path dir = testing::fresh_dir("output-files");
        std::ofstream(dir / "a.png") << "old a";
        std::ofstream(dir / "b.png") << "old b";
        {
            OutputFiles files;
            ASSERT_TRUE(files.add((dir / "a.png").string(), bytes("new a")).ok()) << c.what;
            EXPECT_EQ(read_all(dir / "a.png"), "old a") << c.what << ": replaced before the commit";
            bool added = false;
            // The throwing writer's exception leaves add. It is caught here so the case goes on
            // and the destructor runs at the end of the block.
            try {
                added = files.add((dir / "b.png").string(), c.second).ok();
            } catch (const std::runtime_error&) {
            }
            // Commit is only tried when both files were staged, so a failed or thrown second file
            // never gets committed.
            if (added && c.commit) {
                EXPECT_TRUE(files.commit().ok()) << c.what;
            }
        }
        EXPECT_EQ(read_all(dir / "a.png"), c.replaced ? "new a" : "old a") << c.what;
        EXPECT_EQ(read_all(dir / "b.png"), c.replaced ? "new b" : "old b") << c.what;
        EXPECT_EQ(names_in(dir), (std::set<std::string>{"a.png", "b.png"}))
            << c.what << ": a temporary file stayed";
    }
}

}  // namespace
}  // namespace orbi
