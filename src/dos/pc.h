#pragma once
// The emulated PC: cell screen and text windows, graphics device, keyboard,
// mouse, printer and DOS services, driven by a backend. One object per
// program run, passed by reference to everything that needs the machine.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/result.h"
#include "machine/backend.h"
#include "dos/dos.h"
#include "machine/graphics.h"
#include "machine/host_action.h"
#include "machine/image.h"
#include "machine/keyboard.h"
#include "machine/modes.h"
#include "machine/mouse.h"
#include "machine/printer.h"
#include "machine/text_screen.h"
#include "dos/windows.h"

namespace orbi {

// Thrown to end the program at once; caught by main, which writes the
// requested dumps and exits with the status.
struct ProgramEnd {
    int status = 0;
};

struct PcConfig {
    Adapter adapter = Adapter::vga;
    std::string printer_path = "LPT1.PRN";
    ChildConfig child;                      // how programs started through DOS exec are run
    std::string program_name = "orbilane";  // begins the program's lines on standard error
};

class Pc {
public:
    Pc(const PcConfig& cfg, Backend& backend);
    Pc(const Pc&) = delete;
    Pc& operator=(const Pc&) = delete;

    Graphics graphics;
    TextScreen screen;
    TextWindows windows;
    Keyboard keyboard;
    Mouse mouse;
    Printer printer;
    Dos dos;

    // Non-blocking test for a waiting key (asks the backend for input).
    bool key_waiting();
    // One byte from the keyboard, waiting for it; no echo.
    uint8_t read_char();
    // Video BIOS int 10h function 0Fh: the current video mode.
    int bios_video_mode() const { return graphics.bios_mode(); }
    // Ends the program at once (throws ProgramEnd).
    [[noreturn]] void end_program(int status);

    // An output the caller asked for (a <dump:NAME> of a key script, the
    // dumps at the end) that could not be written: said at once on standard
    // error as "program: file: message" (the file named once), and counted.
    // The program goes on, since nothing of its own is wrong; main turns the
    // count into the exit status.
    void output_not_written(const Error& e);
    int outputs_not_written() const { return outputs_not_written_; }

    // The display as it is now: the 720 x 400 text screen, or the visual
    // page of the graphics mode at the mode's own size.
    Image render() const;
    // Changes whenever what render() would give may have changed.
    uint64_t generation() const { return graphics.generation() + screen.generation(); }

    // Graphics page flips go through here so a window can pace them.
    void set_visual_page(int p);

    // What closing the window does; the program sets it to its own exit
    // key's action. Default: end with status 0.
    std::function<void()> on_close;
    void request_close();

    // Undo and redo from the host (a window's Ctrl+Z, a page's button, a
    // script's <undo>). True when the program takes the action: it waits
    // for a command key, with no key typed before it left unread, and no
    // other action is waiting to be taken. Otherwise false, and the action
    // is dropped: nothing is kept for later, when it would come as a
    // surprise in some other screen.
    bool request_host_action(HostAction a);
    // The program's side: open while it waits for a command key, closed
    // everywhere else (closing drops an action not yet taken); the waiting
    // loop takes the action after each keyboard test.
    void set_host_actions_open(bool open);
    // Whether the program waits for a command key now (a host action would be taken).
    bool host_actions_open() const { return host_actions_open_; }
    std::optional<HostAction> take_host_action();

    Backend& backend() { return backend_; }
    // What the machine was built with (a program run in-process gets the same).
    const PcConfig& config() const { return config_; }

private:
    PcConfig config_;
    Backend& backend_;
    int outputs_not_written_ = 0;
    bool host_actions_open_ = false;
    std::optional<HostAction> host_action_;
};

}  // namespace orbi
