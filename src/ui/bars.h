#pragma once
// The command bar, the face column and the prompt line. On screens that
// carry the text windows they are text; elsewhere small graphics labels.
#include <string>

#include "store/setting_names.h"
#include "ui/session.h"

namespace orbi {

// Text windows are visible: the text screen, or a graphics mode whose
// picture carries them (640 x 200 and 640 x 350).
bool text_screen_active(const Pc& pc);

void show_command_bar(Session& s);
void show_face_column(Session& s);
void show_prompt(Session& s, const std::string& text);

// The model builder's screen right after the display-mode choice: the fixed
// windows made in their order, the command bar and face column shown, and
// the work window current and empty.
void lay_out_start_screen(Session& s);

}  // namespace orbi
