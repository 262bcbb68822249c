#pragma once
// What Open Babel says while it works, caught for orbitool to word itself.
// Only the files that talk to Open Babel include this.
#include <openbabel/oberror.h>

#include <iostream>
#include <sstream>
#include <string>

#include "common/untrusted_text.h"

namespace orbi::tool {

// Open Babel reports through a process-wide log that prints on std::cerr,
// and a few of its writers print on std::cerr or std::cout themselves. While
// it works, all of that comes here instead: orbitool tells the user what
// went wrong in its own words, with nothing raw from a file in them.
class BabelSays {
public:
    BabelSays()
        : log_(OpenBabel::obErrorLog.GetOutputStream()),
          level_(OpenBabel::obErrorLog.GetOutputLevel()),
          cout_(std::cout.rdbuf(said_.rdbuf())),
          cerr_(std::cerr.rdbuf(said_.rdbuf())),
          clog_(std::clog.rdbuf(said_.rdbuf())) {
        OpenBabel::obErrorLog.SetOutputStream(&said_);
        OpenBabel::obErrorLog.SetOutputLevel(OpenBabel::obError);
        OpenBabel::obErrorLog.ClearLog();
    }
    ~BabelSays() {
        OpenBabel::obErrorLog.SetOutputStream(log_);
        OpenBabel::obErrorLog.SetOutputLevel(level_);
        std::cout.rdbuf(cout_);
        std::cerr.rdbuf(cerr_);
        std::clog.rdbuf(clog_);
    }
    BabelSays(const BabelSays&) = delete;
    BabelSays& operator=(const BabelSays&) = delete;

    // What Open Babel said, without the frame its log draws around it, on
    // one line; "" when it said nothing.
    std::string reason() const {
        std::istringstream lines(said_.str());
        std::string line, out;
        while (std::getline(lines, line)) {
            const size_t b = line.find_first_not_of(" \t\r");
            if (b == std::string::npos || line[b] == '=' || line[b] == '*') continue;
            const size_t e = line.find_last_not_of(" \t\r");
            if (!out.empty()) out += ' ';
            out += line.substr(b, e - b + 1);
            if (out.size() > 300) {
                out = out.substr(0, 300) + "...";
                break;
            }
        }
        return terminal_text(out);
    }

private:
    std::ostringstream said_;
    std::ostream* log_;
    OpenBabel::obMessageLevel level_;
    std::streambuf* cout_;
    std::streambuf* cerr_;
    std::streambuf* clog_;
};

}  // namespace orbi::tool
