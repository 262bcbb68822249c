/*
 * The first step shared by the bar's commands, which leaves the text screen with the command bar
 * and face column repainted and an empty work window.
 */
#include "commands/activate.h"

#include "ui/bars.h"
#include "ui/screen_layout.h"

namespace orbi {

void activate_command(Session& s, const std::string& name) {
    s.store.set_command(Symbol(name));
    s.pc.graphics.restore_crt_mode();
    show_command_bar(s);
    show_face_column(s);
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    // Parameters saved before removal, so the window made again has the same frame, only emptied.
    WindowParams p = w.params();
    w.remove();
    w.make(p);
}

}  // namespace orbi
