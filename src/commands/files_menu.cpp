/*
 * Runs the Files menu: it lists nine operations in the work window, reads one choice through
 * menu_select and hands it to a helper that chooses, loads, saves, pages or executes a file. The
 * helpers share the session's store, windows and DOS service. Failures from the pager and from the
 * DOS service go to the error pop-up. A false return from load_model or save_model stops the
 * helper. Writing checks the name before touching the store, so a refused name leaves the chemical
 * name as it was.
 */
#include "commands/files_menu.h"

#include <filesystem>

#include "commands/chemical_io.h"
#include "commands/save_name.h"
#include "files/chemical_file.h"
#include "files/minimize.h"
#include "dos/line_input.h"
#include "render/redraw.h"
#include "ui/bars.h"
#include "ui/directory_chooser.h"
#include "ui/menu.h"
#include "ui/message.h"
#include "ui/pager.h"
#include "ui/screen_layout.h"

namespace orbi {
namespace {

void page(Session& s, const std::string& name) {
    Status st = show_text_file(s, name);
    if (!st) report_error(s, st.error());
}

void run(Session& s, const std::string& command_line) {
    Status st = s.pc.dos.exec(s.pc, command_line);
    if (!st) report_error(s, st.error());
    show_command_bar(s);
}

void minimize_file(Session& s) {
    const auto name = choose_file(s, "", "*.DAT");
    if (!name) return;
    // A model that fails to load is neither minimized nor saved, so the file on disk stays as it
    // was.
    if (!load_model(s, *name)) return;
    minimize_model(s.store);
    // The minimized model is written back under the same name, replacing the file that was read.
    save_model(s, *name);
    s.pc.windows.go_to(win::work);
    s.pc.windows.clear();
}

void read_file(Session& s) {
    const auto name = choose_file(s, "", "*.DAT");
    if (!name) return;
    if (load_model(s, *name)) redraw_model(s);
}

void write_file(Session& s) {
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.write("Enter Name of File (up to 8 letters/numbers) : ");
    const std::optional<std::string> name = read_line(s.pc);
    if (!name) return;
    w.newline();
    // The name is used as typed with ".DAT" added: "WATER" gives "WATER.DAT", and "sub/x" stays a
    // path into a folder.
    const std::string file = *name + ".DAT";
    // Checked before anything changes: a name whose file would start with a
    // dot writes a file nobody lists, and a folder cannot be replaced by a
    // file.
    std::optional<std::string> refusal = save_name_refusal(*name);
    std::error_code ec;
    // With an error_code, is_directory does not throw; a missing file or an error counts as no
    // folder, so only an existing folder is refused.
    if (!refusal && std::filesystem::is_directory(file, ec))
        refusal = "That name is a folder; nothing was written.";
    if (refusal) {
        report_error(s, Error{*refusal, file});
        w.go_to(win::work);
        w.clear();
        return;
    }
    w.write("Enter Name of Chemical : ");
    const std::optional<std::string> chemical = read_line(s.pc);
    if (!chemical) return;
    // The new name is set before save_model runs and put back from old_name when saving fails, so
    // a failed write leaves the model as it was.
    const std::optional<Symbol> old_name = s.store.current_chemical_name();
    if (!s.store.set_chemical_name(Symbol(*chemical))) return;
    if (!save_model(s, file)) s.store.set_chemical_name(*old_name);
    w.go_to(win::work);
    w.clear();
}

}  // namespace

std::string document_path(const std::string& name) {
    std::error_code ec;
    // A name found in the current folder is returned unchanged; otherwise the copy beside the
    // program, and failing both the bare name, which the pager then reports as unreadable. With an
    // error_code, exists does not throw, and an error counts as not found.
    if (std::filesystem::exists(Dos::resolve(name), ec)) return name;
    return Dos::beside_program(name).value_or(name);
}

void files_menu(Session& s) {
    show_prompt(s, "File Directory - use escape for main menu");
    TextWindows& w = s.pc.windows;
    w.go_to(win::work);
    w.clear();
    w.write(
        " Animate\n Buffer View\n Help\n Minimize File Size\n Read Chemical File\n System\n Tutorial File\n"
        " View File\n Write Chemical File");
    // Counting from 0, row 4 is " Read Chemical File", where the highlight starts.
    const MenuChoice c = menu_select(s, 4, {});
    w.go_to(win::work);
    w.clear();
    // Only a character key picks an operation; Esc and the other tagged keys leave with the work
    // window already cleared.
    if (c.key.tag != KeyTag::ch) return;
    switch (c.key.c) {
        case 'A': run(s, "ROTASKOP"); return;
        case 'B':
            // The model is first written to TEMP.DAT and that file is paged, so the view shows the
            // model as saved text; a failed save shows nothing.
            if (save_model(s, "TEMP.DAT")) page(s, "TEMP.DAT");
            return;
        case 'H': page(s, document_path("ORBI.DOC")); return;
        case 'M': minimize_file(s); return;
        case 'R': read_file(s); return;
        case 'S':
            // A shell that cannot start is reported by the DOS service in
            // the window itself.
            (void)s.pc.dos.exec(s.pc, "");
            show_command_bar(s);
            return;
        case 'T': page(s, document_path("ORBI.TUT")); return;
        case 'V':
            if (auto name = choose_file(s, "", "*.*")) page(s, *name);
            return;
        case 'W': write_file(s); return;
        default: return;
    }
}

}  // namespace orbi
