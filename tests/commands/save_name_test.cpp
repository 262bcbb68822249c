// The names Write Chemical File refuses: those whose saved file would
// have no name of its own or start with a dot, so that no list would show it.
#include "commands/save_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orbi {
namespace {

TEST(SaveName, RefusesNamesWhoseFileWouldBeHidden) {
    const std::string none = "No file name was given; nothing was written.";
    const std::string dot = "That name would make a hidden file; nothing was written.";
    struct Case {
        const char* typed;
        std::optional<std::string> want;
        const char* why;
    };
    const Case cases[] = {
        {"A", std::nullopt, "A.DAT"},
        {"ETHANE", std::nullopt, "ETHANE.DAT"},
        {"../OUTSIDE", std::nullopt, "a folder in the name, as DOS took it"},
        {"sub/A", std::nullopt, "sub/A.DAT"},
        {"A.B", std::nullopt, "a dot inside the name: A.B.DAT is listed"},
        {"A.", std::nullopt, "A..DAT is listed"},
        {"sub\\", std::nullopt, "a backslash is part of the name here: sub\\.DAT"},
        {" ", std::nullopt, "a blank is a name: \" .DAT\""},
        {"", none, ".DAT"},
        {"sub/", none, "sub/.DAT"},
        {"/", none, "/.DAT"},
        {".", dot, "..DAT"},
        {"..", dot, "...DAT"},
        {".A", dot, ".A.DAT"},
        {"sub/.", dot, "sub/..DAT"},
        {"../.A", dot, "../.A.DAT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(save_name_refusal(c.typed), c.want) << '"' << c.typed << "\": " << c.why;
}

}  // namespace
}  // namespace orbi
