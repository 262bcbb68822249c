#pragma once
// What a verb ends with: done, or a failure with its exit status and the
// message run_orbitool prints for it. A lower layer's Error becomes one where
// the verb knows which status it means; from there it goes up as it is:
// `if (!r) return r.error();`.
#include <string>

#include "common/result.h"

namespace orbi::tool {

struct Fail {
    int status;           // one of Exit (cli.h), never k_exit_ok
    std::string message;  // without the leading "orbitool: "
};

template <class T>
using VerbResult = Result<T, Fail>;
using VerbStatus = VerbResult<Ok>;

}  // namespace orbi::tool
