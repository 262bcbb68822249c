// SlotArray against std::vector: the first chunk growing and moving its
// elements, whole chunks added, shrinking back across chunk borders, chunks
// kept and refilled after clear(), copies and moves. The elements are long
// strings, so the sanitizer build sees any element destroyed twice, never
// destroyed, or read after it moved.
#include "store/slot_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbi {
namespace {

// The text is long enough to be kept on the heap, and it carries the index so a misplaced element
// is visible in the message.
std::string element(std::size_t i) {
    return "element " + std::to_string(i) + " of a list long enough to live on the heap";
}

::testing::AssertionResult same(const SlotArray<std::string>& array, const std::vector<std::string>& model) {
    // Sizes are compared before any indexing, so the loop never reads past the end of model.
    if (array.size() != model.size()) {
        return ::testing::AssertionFailure() << "size " << array.size() << ", expected " << model.size();
    }
    if (array.empty() != model.empty()) return ::testing::AssertionFailure() << "empty() is wrong";
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (array[i] != model[i])
            return ::testing::AssertionFailure() << "element " << i << " is " << array[i];
    }
    // back() is checked on its own, and only when there is something to read.
    if (!model.empty() && array.back() != model.back())
        return ::testing::AssertionFailure() << "back() is wrong";
    return ::testing::AssertionSuccess();
}

TEST(SlotArray, BehavesAsAVectorAcrossChunkBorders) {
    struct Case {
        const char* what;
        std::size_t grow_to, then_shrink_to;
    };
    // The cases run in order on one array, each starting from the size the last one left. Going
    // from 2500 to 1023 crosses the borders at 2048 and 1024, and 3100 reaches into chunks kept
    // from the earlier 2500.
    const Case cases[] = {
        {"within the first chunk", 700, 700},
        {"into the third chunk", 2500, 2500},
        {"back across two borders", 2500, 1023},
        {"to a border exactly", 2048, 2048},
        {"one past it and back", 2049, 2048},
        {"into chunks kept from before", 3100, 3100},
        {"to nothing", 3100, 0},
        {"again after emptying", 1500, 1500},
    };
    SlotArray<std::string> array;
    std::vector<std::string> model;
    for (const Case& c : cases) {
        while (model.size() < c.grow_to) {
            model.push_back(element(model.size()));
            // emplace_back returns the new element, which must equal the text just pushed onto
            // model.
            EXPECT_EQ(array.emplace_back(element(array.size())), model.back()) << c.what;
        }
        while (model.size() > c.then_shrink_to) {
            model.pop_back();
            array.pop_back();
        }
        ASSERT_TRUE(same(array, model)) << c.what;
    }

    array.clear();
    model.clear();
    EXPECT_TRUE(same(array, model)) << "after clear";
    // 1100 elements pass the 1024 border, so the refill reaches a second chunk after clear().
    for (std::size_t i = 0; i < 1100; ++i) {
        model.push_back(element(i));
        array.emplace_back(model.back());
    }
    EXPECT_TRUE(same(array, model)) << "refilled after clear";
}

TEST(SlotArray, CopiesAndMovesAreWholeArrays) {
    // The sizes are empty, a few, exactly 1024 and past 1024, so copies and moves cover zero, one
    // and two chunks.
    for (std::size_t n : {0u, 3u, 1024u, 1500u}) {
        SlotArray<std::string> array;
        std::vector<std::string> model;
        for (std::size_t i = 0; i < n; ++i) {
            model.push_back(element(i));
            array.emplace_back(model.back());
        }
        SlotArray<std::string> copy = array;
        // Growing the copy must leave the original unchanged.
        copy.emplace_back("only in the copy");
        EXPECT_TRUE(same(array, model)) << n << " elements: a copy is separate";

        SlotArray<std::string> assigned;
        assigned.emplace_back("overwritten");
        // Assigning over a one-element array must drop "overwritten" and take exactly model's
        // elements.
        assigned = array;
        EXPECT_TRUE(same(assigned, model)) << n << " elements, copy-assigned";

        SlotArray<std::string> moved = std::move(array);
        EXPECT_TRUE(same(moved, model)) << n << " elements, moved";
        EXPECT_TRUE(array.empty()) << n << " elements: a moved-from array is empty";
        // The moved-from array is reused as the target of a move assignment, and must then accept
        // new elements.
        array = std::move(moved);
        EXPECT_TRUE(same(array, model)) << n << " elements, move-assigned back";
        array.emplace_back("usable after the moves");
        EXPECT_EQ(array.back(), "usable after the moves") << n << " elements";
    }
}

}  // namespace
}  // namespace orbi
