#pragma once
// Where in a file or text a fault is, said one way wherever it is said: the
// command line and scripts write "name:12: ...", as compilers do; a pop-up
// writes the same place as words ("File name, line 12").
#include <string>
#include <string_view>

namespace orbi {

struct SourcePlace {
    std::string_view file;  // empty when no file is named
    int line = 0;           // from 1; 0 when no line applies
};

// "name:12", "name" when no line applies, "line 12" when no file is named,
// empty when neither is known.
std::string short_place(const SourcePlace& p);

// "File name, line 12" or "File name"; "line 12" when no file is named.
std::string long_place(const SourcePlace& p);

}  // namespace orbi
