#pragma once
// A line on standard error that tells a person at a terminal what a long
// piece of work is doing: "orbitool: relaxing 3012 atoms with MMFF94: step
// 200 of at most 2000, 12 s". It appears only after the work has run a
// little while (k_progress_delay), is redrawn in place at most a few times
// a second, and is wiped when the work ends, so that what orbitool says
// afterwards starts on a clean line. Standard error that is a file or a
// pipe gets nothing: a script's log holds the messages alone.
//
// The line is written to the descriptor directly, never through std::cerr,
// which Open Babel's work borrows (babel_says.h); a Ticker redraws it from a
// thread of its own while a call that reports nothing runs.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orbi::tool {

// How long work runs before the line appears, and how often it is redrawn.
inline constexpr double k_progress_delay = 1.5;
inline constexpr double k_progress_redraw = 0.25;

// The text of the line, without the carriage return that puts it in
// place: `what`, then "step DONE of at most TOTAL" when TOTAL > 0, then the
// whole seconds passed.
std::string progress_text(std::string_view what, long done, long total, double seconds);

class Progress {
public:
    using Sink = std::function<void(std::string_view)>;
    using Clock = std::function<double()>;  // seconds since the work began

    // Shown on standard error when it is a terminal; otherwise a Progress
    // that shows nothing.
    static Progress on_standard_error(std::string what);

    // For a test: every drawing goes to `sink`, the time comes from `clock`.
    Progress(std::string what, Sink sink, Clock clock);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // What the work is doing now, for the next drawing.
    void set_what(std::string what) { what_ = std::move(what); }
    // The work has come this far (total 0: no count, the time alone).
    void at(long done, long total);
    // The work is over: the line, when one was drawn, is wiped. The
    // destructor does this too.
    void finish();

private:
    std::string what_;
    Sink sink_;  // empty: nothing is shown
    Clock clock_;
    double drawn_at_ = -1;  // when the line was last drawn; < 0: not yet
    size_t width_ = 0;      // of the line drawn, for wiping it
};

// Redraws a Progress with the time alone from a thread of its own until it
// is destroyed, for a call that reports nothing while it runs.
class Ticker {
public:
    explicit Ticker(Progress& progress);
    ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

private:
    Progress& progress_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace orbi::tool
