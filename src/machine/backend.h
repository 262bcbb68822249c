#pragma once
// What drives the emulated PC: a window for people or a key script for
// tests. The PC asks its backend for input whenever the program looks for a
// key; the backend knows nothing of the program.
namespace orbi {

class Pc;

class Backend {
public:
    virtual ~Backend() = default;
    // Deliver waiting input into pc.keyboard and pc.mouse. Called every time
    // the program tests for a key and none is buffered. May end the program
    // (throws ProgramEnd) when the input is used up or the window closed.
    virtual void poll(Pc& pc) = 0;
    // The visual page changed; a window shows it at its next display tick.
    virtual void visual_page_changed(Pc&) {}
    // Called over and over while the PC waits for a child program.
    virtual void idle(Pc&) {}
    // A program run in-process (dos.h) took over the display, or gave it
    // back: the next machine that asks for input is shown afresh.
    virtual void machine_switched() {}
    // Whether the emulated PC has a mouse driver.
    virtual bool has_mouse() const = 0;
};

}  // namespace orbi
