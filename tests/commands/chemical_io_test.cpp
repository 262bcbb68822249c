// Saving when memory runs out: the undo history is freed and the save tried
// once more, so a full history never keeps a person from saving. The file a
// read or a write used is noted for the host, only when it succeeded.
#include "commands/chemical_io.h"

#include <gtest/gtest.h>

#include "files/chemical_file.h"
#include "companion/undo_history.h"
#include "support/allocation_budget.h"
#include "support/cli.h"
#include "support/harness.h"
#include "support/row_model.h"

namespace orbi {
namespace {

namespace budget = testing::allocation_budget;

// OTHER.DAT holds the bytes that a successful save of the 50-row store must produce.
TEST(SaveModel, OutOfMemoryFreesTheHistoryAndSavesOnceMore) {
    const auto dir = testing::fresh_dir("save-memory");
    const std::string path = (dir / "SAVED.DAT").string();
    const std::string other = (dir / "OTHER.DAT").string();

    testing::Harness h("");
    h.store = testing::row_model(50);
    ASSERT_TRUE(save_chemical_file(h.store, other));
    const std::string want = testing::file_bytes(other);

    struct Case {
        const char* what;
        bool history;  // steps to free
        bool saved;
    };
    const Case cases[] = {
        {"the history freed gives the save its room", true, true},
        {"with nothing to free the failure is thrown on", false, false},
    };
    for (const auto& c : cases) {
        // Each case first writes a one-row file, so a failed save can be shown to have left those
        // old bytes in place.
        ASSERT_TRUE(save_chemical_file(testing::row_model(1), path)) << c.what;
        const std::string old = testing::file_bytes(path);
        UndoHistory history;
        if (c.history) {
            // Twenty recorded changes to a 2000-row model fill the history with snapshots for
            // clear() to free.
            FactStore model = testing::row_model(2000);
            for (int16_t i = 1; i <= 20; ++i) {
                UndoHistory::Snapshot before = history.take(model);
                testing::turn_every_atom(model, i);
                ASSERT_TRUE(history.record_if_changed(std::move(before), model)) << c.what;
            }
        }
        int released = 0;
        // The hook counts its calls and hands back history.clear()'s result. In the case with an
        // empty history, the save is expected to throw bad_alloc on rather than retry.
        h.s.release_memory = [&] {
            ++released;
            return history.clear();
        };

        bool saved = false, threw = false;
        // The budget is lifted straight after the save, whether it returned or threw, so the
        // checks below can allocate freely.
        budget::allow_only(0);
        try {
            saved = save_model(h.s, path);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        budget::lift();

        // Exactly one release: the save ran short once and did not loop.
        EXPECT_EQ(released, 1) << c.what << ": the save ran out of memory once";
        EXPECT_FALSE(history.can_undo()) << c.what;
        EXPECT_EQ(saved, c.saved) << c.what;
        EXPECT_EQ(threw, !c.saved) << c.what;
        EXPECT_EQ(testing::file_bytes(path), c.saved ? want : old) << c.what;
    }
}

TEST(ChemicalIo, NotesTheFileOfEachReadAndWriteThatSucceeded) {
    const auto dir = testing::fresh_dir("model-file");
    const std::string a = (dir / "A.DAT").string();
    const std::string b = (dir / "B.DAT").string();
    // A key for each failure's pop-up.
    testing::Harness h("xx");
    h.started();
    h.store = testing::row_model(3);
    EXPECT_EQ(h.priv.model_file, "") << "no file before any";

    struct Step {
        const char* what;
        bool write;
        std::string path;
        bool succeeds;
        std::string noted;
    };
    // The steps share one harness and run in order, so the noted file carries over. The failed
    // write and the failed read both leave A.DAT, noted by the read before them.
    const Step steps[] = {
        {"a write", true, a, true, a},
        {"another write", true, b, true, b},
        {"a read", false, a, true, a},
        {"a write into no folder", true, (dir / "none" / "C.DAT").string(), false, a},
        {"a read of no file", false, (dir / "D.DAT").string(), false, a},
    };
    for (const auto& st : steps) {
        const bool done = st.write ? save_model(h.s, st.path) : load_model(h.s, st.path);
        EXPECT_EQ(done, st.succeeds) << st.what;
        EXPECT_EQ(h.priv.model_file, st.noted) << st.what;
    }
}

}  // namespace
}  // namespace orbi
