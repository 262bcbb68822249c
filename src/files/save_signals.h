#pragma once
// What SIGTERM, SIGHUP and SIGINT do to a save in progress.
//
// A save writes a temporary file beside its target and renames it into
// place (atomic_file.h). A signal that ends the program half-way would leave
// that file behind, hidden and possibly megabytes large. While a save holds a
// temporary file, each of these signals whose action is the default one
// (ending the process) first removes the file, then ends the process with
// that same default action, so the exit status is the one it would have been.
// A signal the program ignores (nohup's SIGHUP) or handles itself (the window
// library turns SIGINT and SIGTERM into a request to close the window) keeps
// its action: the save then runs to its end, and whatever the signal asks
// happens after it.
//
// The handler only reads a path kept in a fixed buffer, unlinks it and
// raises the signal again: nothing but async-signal-safe calls. One save
// or one set of staged outputs runs at a time, on the program's one thread; the state is in static storage
// because a signal handler can reach nothing else.
#include <signal.h>

#include <string>

namespace orbi {

// While it lives, the three signals are held back (blocked) for this thread;
// one that arrived meanwhile is delivered when it ends. Creating the
// temporary file and noting its path, and renaming it and forgetting the
// path, each happen under one of these, so no signal comes between the two
// steps.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;  // the mask to put back: a signal held by the caller stays held
};

// While it lives, `path` (a temporary file of a save) is removed before one
// of the three signals ends the process. Make and end it while the signals
// are held. Up to 32 paths are watched at once (a printed page's sheets are
// staged together); a path beyond those, or too long for the buffer (no
// file can have such a name), is not noted.
class TemporaryFileWatch {
public:
    explicit TemporaryFileWatch(const std::string& path);
    ~TemporaryFileWatch();
    TemporaryFileWatch(const TemporaryFileWatch&) = delete;
    TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;

private:
    int slot_ = -1;
};

}  // namespace orbi
