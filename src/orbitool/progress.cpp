/*
 * Builds the one-line progress report, decides when it may be drawn, and wipes it from standard
 * error. A Progress holds the text, a sink that takes each drawing and a clock giving seconds
 * since the work began. When the sink is empty, at and finish do nothing; on_standard_error makes
 * such a Progress when standard error is no terminal. A Ticker runs a thread that keeps calling at
 * with no count on the Progress it refers to. Its destructor stops and joins that thread, so a
 * Ticker has to be destroyed before its Progress.
 */
#include "orbitool/progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "machine/write_all.h"

namespace orbi::tool {

std::string progress_text(std::string_view what, long done, long total, double seconds) {
    std::string o = "orbitool: ";
    o += what;
    if (total > 0) o += ": step " + std::to_string(done) + " of at most " + std::to_string(total);
    // Seconds are clamped at zero and then rounded down, so 12.9 gives "12 s" and -0.3 gives "0
    // s".
    o += ", " + std::to_string(static_cast<long>(std::floor(std::max(seconds, 0.0)))) + " s";
    return o;
}

Progress Progress::on_standard_error(std::string what) {
    if (::isatty(STDERR_FILENO) != 1) return Progress(std::move(what), nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    return Progress(
        std::move(what), [](std::string_view bytes) { (void)write_all(STDERR_FILENO, bytes); },
        [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
}

Progress::Progress(std::string what, Sink sink, Clock clock)
    : what_(std::move(what)), sink_(std::move(sink)), clock_(std::move(clock)) {}

Progress::~Progress() {
    finish();
}

void Progress::at(long done, long total) {
    if (!sink_) return;
    const double now = clock_();
    // With a delay of 1.5 and a redraw interval of 0.25, a call at 1.0 s draws nothing and a call
    // at 1.6 s draws. After that, a call at 1.7 s is skipped and the next drawing comes at 1.85 s
    // or later.
    if (now < k_progress_delay || (drawn_at_ >= 0 && now - drawn_at_ < k_progress_redraw)) return;
    const std::string text = progress_text(what_, done, total, now);
    // A shorter line than the last leaves none of the last one's end.
    const size_t pad = width_ > text.size() ? width_ - text.size() : 0;
    sink_("\r" + text + std::string(pad, ' '));
    width_ = text.size();
    drawn_at_ = now;
}

void Progress::finish() {
    if (!sink_ || drawn_at_ < 0) return;
    // The last line's width in spaces covers it, and the second carriage return leaves the cursor
    // at the line's start. Resetting drawn_at_ makes a later call, such as the destructor's after
    // an explicit finish, do nothing.
    sink_("\r" + std::string(width_, ' ') + "\r");
    drawn_at_ = -1;
    width_ = 0;
}

Ticker::Ticker(Progress& progress) : progress_(progress) {
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // wait_for with a predicate returns false when the interval passes without stop_, which
        // draws once more. It returns true once stop_ is set, which ends the loop.
        while (
            !wake_.wait_for(lock, std::chrono::duration<double>(k_progress_redraw), [this] { return stop_; }))
            progress_.at(0, 0);
    });
}

Ticker::~Ticker() {
    {
        // stop_ is set under the mutex that the waiting thread holds while it checks the
        // predicate, so the notify cannot be missed. The join keeps the thread from outliving the
        // members it uses.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

}  // namespace orbi::tool
