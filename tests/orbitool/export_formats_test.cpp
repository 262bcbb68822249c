// Every format Open Babel lists as writable, tried on the five tutorial
// molecules in child processes: each writes all five, or is refused before
// the model is read. None may crash, hang or say anything of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "child_runs.h"
#include "five_molecules.h"
#include "orbitool/babel/babel_bridge.h"

namespace orbi {
namespace {

namespace fs = std::filesystem;
using testing::k_five;
using testing::k_molecules;
using testing::k_tool;
using testing::ChildJob;
using testing::CliRun;
using testing::fresh_dir;

using testing::k_leaks_of_open_babel;

// Asks for the refusal of each listed format in-process, so every run's expected outcome is known
// before any child starts. Each run then gets its own folder, and all runs go through
// run_children.
TEST(ExportFormats, EachListedFormatWritesTheFiveMoleculesOrIsRefusedUpFront) {
    const std::vector<std::string> ids = tool::listed_output_formats();
    ASSERT_GT(ids.size(), 50u) << "Open Babel's plugins were not found";
    const fs::path root = fresh_dir("export-formats");

    struct Run {
        std::string id, molecule;  // molecule "" for the refusal run
    };
    std::vector<Run> runs;
    std::vector<ChildJob> jobs;
    for (const std::string& id : ids) {
        const bool refused = tool::refusal_of_format(id).has_value();
        // A refused format is asked for with no model at all: the refusal
        // comes before the model is read.
        for (const char* m : k_five) {
            const fs::path dir = root / (id + "-" + m);
            fs::create_directories(dir);
            // A refused run gets no model file, so a tool that read the model before checking the
            // format would fail with some other message.
            if (!refused) fs::copy_file(k_molecules / (std::string(m) + ".DAT"), dir / "model.DAT");
            runs.push_back({id, refused ? "" : m});
            jobs.push_back(
                {{"export", "model.DAT", "out.file", "--format", id}, dir, 0, 0, {k_leaks_of_open_babel}});
            // One run per refused format, however many molecules there are.
            if (refused) break;
        }
    }
    // Results come back in the order of jobs, so results[i] belongs to runs[i]; four children at
    // once, each stopped by SIGALRM after 60 seconds.
    const std::vector<CliRun> results = testing::run_children(k_tool, jobs, 4, 60);

    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        const CliRun& r = results[i];
        const std::string what = run.id + (run.molecule.empty() ? "" : " of " + run.molecule);
        // Checked before the general signal case, because a timed-out run also has a status of at
        // least 128.
        if (r.status == 128 + SIGALRM) {
            ADD_FAILURE() << what << ": still running after a minute";
            continue;
        }
        // A negative status means no process could be started for the run.
        if (r.status >= 128 || r.status < 0) {
            ADD_FAILURE() << what << ": died of signal " << r.status - 128;
            continue;
        }
        if (run.molecule.empty()) {
            EXPECT_EQ(r.status, 2) << what << ": " << r.err;
            // rfind from position 0 is a prefix test: the message must begin with this text.
            EXPECT_EQ(r.err.rfind("orbitool: the format \"" + run.id + "\" is not exported: ", 0), 0u)
                << what << ": " << r.err;
            EXPECT_FALSE(r.has("out.file")) << what;
        } else {
            EXPECT_EQ(r.status, 0) << what << ": " << r.err;
            EXPECT_EQ(r.err, "") << what << ": nothing is said when all goes well";
            EXPECT_GT(r.file("out.file").size(), 0u) << what;
        }
        // Neither a refusal nor a success may write to standard output.
        EXPECT_EQ(r.out, "") << what;
    }
}

TEST(ExportFormats, ARefusalNamesTheFormatAsGivenAndAnyOfItsIds) {
    struct Case {
        const char* id;
        const char* says;
    };
    const Case cases[] = {
        {"png", "orbitool render"},
        {"PNG", "orbitool render"},
        {"svg", "flat drawing"},
        {"cube", "grid"},
        {"cub", "grid"},
        {"rxn", "reaction"},
        {"mcdl", "does not finish"},
    };
    // The quoted id must be the one given, so "PNG" must appear in upper case, and the message
    // must contain the phrase that goes with the format.
    for (const auto& c : cases) {
        auto why = tool::refusal_of_format(c.id);
        ASSERT_TRUE(why.has_value()) << c.id;
        EXPECT_NE(why->find(std::string("\"") + c.id + "\""), std::string::npos) << *why;
        EXPECT_NE(why->find(c.says), std::string::npos) << c.id << ": " << *why;
    }
    // The ordinary formats are not refused in either case, and an unknown id is not refused by
    // this function either.
    for (const char* id : {"sdf", "SDF", "mol", "xyz", "smi", "nosuchformat"})
        EXPECT_FALSE(tool::refusal_of_format(id).has_value()) << id;
}

}  // namespace
}  // namespace orbi
