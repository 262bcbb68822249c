// What a person at a terminal sees of long work, and what bounds that work:
// the line's text, when it is drawn and wiped, and the force field's steps.
#include "orbitool/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "orbitool/babel/babel_force_field.h"

namespace orbi::tool {
namespace {

TEST(Progress, TheLineSaysWhatHowFarAndHowLong) {
    struct Case {
        const char* what;
        long done, total;
        double seconds;
        const char* line;
    };
    for (const Case& c : {
             Case{"relaxing 900 atoms with MMFF94", 200, 740, 12.9,
                  "orbitool: relaxing 900 atoms with MMFF94: step 200 of at most 740, 12 s"},
             Case{"building 3-D positions for 902 atoms with Open Babel", 0, 0, 1.5,
                  "orbitool: building 3-D positions for 902 atoms with Open Babel, 1 s"},
             Case{"setting up UFF for 12 atoms", 3, 0, 61, "orbitool: setting up UFF for 12 atoms, 61 s"},
         })
        EXPECT_EQ(progress_text(c.what, c.done, c.total, c.seconds), c.line) << c.what;
}

TEST(Progress, DrawnOnlyAfterAWhileRedrawnInPlaceAndWipedAtTheEnd) {
    std::vector<std::string> drawn;
    double now = 0;
    {
        Progress p(
            "work", [&](std::string_view s) { drawn.emplace_back(s); }, [&] { return now; });
        p.at(1, 10);
        now = 1.4;
        p.at(2, 10);
        EXPECT_TRUE(drawn.empty()) << "nothing within the first moments";
        now = 2;
        p.at(3, 10);
        now = 2.1;
        p.at(4, 10);  // too soon after the last drawing
        now = 3;
        p.set_what("more");
        p.at(5, 0);
    }  // the end wipes the line
    const std::vector<std::string> want{
        "\rorbitool: work: step 3 of at most 10, 2 s",
        "\rorbitool: more, 3 s" + std::string(22, ' '),
        "\r" + std::string(19, ' ') + "\r",
    };
    EXPECT_EQ(drawn, want);

    // Work that ends before the line appears leaves nothing to wipe.
    drawn.clear();
    now = 0;
    Progress quick(
        "work", [&](std::string_view s) { drawn.emplace_back(s); }, [&] { return now; });
    quick.at(1, 2);
    quick.finish();
    EXPECT_TRUE(drawn.empty());
}

TEST(Progress, NothingWhenStandardErrorIsNoTerminal) {
    // The tests run with standard error a pipe or a file, as a script's
    // log is; the Progress made for it draws nothing however long it runs.
    if (::isatty(2)) GTEST_SKIP() << "standard error is a terminal here";
    testing::internal::CaptureStderr();
    {
        Progress p = Progress::on_standard_error("work");
        p.at(1, 2);
        Ticker ticking(p);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ForceField, StepsShrinkWithTheSquareOfTheAtoms) {
    struct Case {
        size_t atoms;
        long steps;
    };
    for (const Case& c : {
             Case{0, 5000},
             Case{3, 5000},
             Case{346, 5000},  // 59,685 pairs: 5,026 allowed
             Case{347, 4997},
             Case{900, 741},
             Case{1500, 266},
             Case{32766, 100},
         })
        EXPECT_EQ(force_field_steps(c.atoms), c.steps) << c.atoms << " atoms";
}

}  // namespace
}  // namespace orbi::tool
