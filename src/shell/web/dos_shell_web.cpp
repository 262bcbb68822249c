// The browser build's command shell: there is none. The Files menu's System
// says so where the shell's greeting would stand and returns at the next key.
#include "dos/dos_shell.h"

#include "dos/pc.h"

namespace orbi {

Status run_dos_shell(Pc& pc, const ChildConfig&) {
    pc.windows.write("There is no DOS shell in the browser. Press any key to return.");
    // An extended key is two bytes; both are this key's.
    if (pc.read_char() == 0) (void)pc.read_char();
    return Ok{};
}

}  // namespace orbi
