// The p-shell and orbital-letter name tests.
#include "chemistry/orbital_names.h"

#include <gtest/gtest.h>

namespace orbi {
namespace {

// Checks that is_p_shell accepts only the whole texts 2p to 6p, and is_orbital_letter only p, s
// and d. Matching is case-sensitive, with no prefix, suffix or empty match.
TEST(OrbitalNames, WholeTextsOnly) {
    struct Case {
        std::string_view text;
        bool p_shell, letter;
    };
    const Case cases[] = {
        {"2p", true, false},  {"3p", true, false},   {"4p", true, false},   {"5p", true, false},
        {"6p", true, false},  {"1p", false, false},  {"7p", false, false},  {"2P", false, false},
        {"2s", false, false}, {"2p(", false, false}, {"2p ", false, false}, {"p", false, true},
        {"s", false, true},   {"d", false, true},    {"f", false, false},   {"S", false, false},
        {"sp", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_p_shell(c.text), c.p_shell) << "is_p_shell(\"" << c.text << "\")";
        EXPECT_EQ(is_orbital_letter(c.text), c.letter) << "is_orbital_letter(\"" << c.text << "\")";
    }
    // The table sizes match the five shells and three letters accepted above.
    EXPECT_EQ(p_shell_table().size(), 5u);
    EXPECT_EQ(orbital_letter_table().size(), 3u);
}

}  // namespace
}  // namespace orbi
