// orbitool info's text report.
#include "orbitool/info_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orbi::tool {
namespace {

// The atom table lines up by characters: an element the PC shows as a
// glyph beyond ASCII (sigma is two bytes in UTF-8) takes one column, as a
// letter does, so the positions after it start where the others do.
TEST(InfoReport, AtomColumnsLineUpWhateverTheElementsGlyph) {
    InfoReport r;
    r.file = "m.dat";
    r.model.atoms = {{1, "C", Vec3{1, 2, 3}, 0}, {2, "\xE5", Vec3{1, 2, 3}, 0}};
    std::istringstream text(info_text(r));
    std::vector<std::string> rows;
    for (std::string line; std::getline(text, line);)
        if (line.find("1.0000") != std::string::npos) rows.push_back(line);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "    1  C      1.0000     2.0000     3.0000");
    EXPECT_EQ(rows[1], "    2  \xCF\x83      1.0000     2.0000     3.0000");
}

}  // namespace
}  // namespace orbi::tool
