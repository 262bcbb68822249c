// Recolouring an element: which atomlocations get the new colour word, and
// the list order the replacements leave.
#include "chemistry/recolour_element.h"

#include <gtest/gtest.h>

#include "move_fixture.h"

namespace orbi {
namespace {

using testing::lobe;
using testing::located;
using testing::store_of;

// Atom 3 has a carbon lobe but no location, and the walk passes it without stopping. Atom 5 has
// neither, and the walk ends there, so atom 6 keeps 0x0807.
TEST(RecolourElement, EveryPlacedAtomOfTheElementUpToTheFirstGap) {
    // 1 C, 2 H, 3 C (not placed), 4 C, 5 nothing at all, 6 C.
    const testing::Model model{7,
                               {lobe(1, "C ", "2s", 2), lobe(2, "H ", "1s", 1), lobe(1, "C ", "2p(x)", 1),
                                lobe(3, "C ", "2s", 2), lobe(4, "C ", "2s", 2), lobe(6, "C ", "2s", 2)},
                               {located(1, 1, 1, 1, 0x0807), located(2, 2, 2, 2, 0x0F07),
                                located(4, 4, 4, 4, 0x0807), located(6, 6, 6, 6, 0x0807)},
                               {}};
    struct Case {
        const char* what;
        const char* element;
        int16_t colour;
        std::vector<AtomLocation> want;
    };
    // Each recoloured atom is prepended. For carbon, atom 1 goes to the front and then atom 4 goes
    // in front of it, giving 4, 1, then the untouched rest in their old order.
    const Case cases[] = {
        {"carbon: atoms 1 and 4 recoloured and moved to the front in turn; hydrogen kept; atom 6 is past "
         "the gap",
         "C ",
         12,
         {located(4, 4, 4, 4, 12), located(1, 1, 1, 1, 12), located(2, 2, 2, 2, 0x0F07),
          located(6, 6, 6, 6, 0x0807)}},
        {"hydrogen: only atom 2",
         "H ",
         3,
         {located(2, 2, 2, 2, 3), located(1, 1, 1, 1, 0x0807), located(4, 4, 4, 4, 0x0807),
          located(6, 6, 6, 6, 0x0807)}},
        {"an element not in the model changes nothing",
         "N ",
         5,
         {located(1, 1, 1, 1, 0x0807), located(2, 2, 2, 2, 0x0F07), located(4, 4, 4, 4, 0x0807),
          located(6, 6, 6, 6, 0x0807)}},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so one case's prepends never reorder the list the next case
        // starts from.
        FactStore store = store_of(model);
        const FactStore before = store;
        recolour_element(store, Symbol(c.element), c.colour);
        // Comparing the whole list checks the colour words and the order together.
        EXPECT_EQ(store.atomlocation.all(), c.want) << c.what;
        EXPECT_EQ(store.chemical, before.chemical) << c.what << ": lobes are not touched";
    }
}

}  // namespace
}  // namespace orbi
