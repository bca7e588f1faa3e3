/*
 * Wraps a progress view and a message host for one install or uninstall. It scales 64-bit byte
 * counts onto the view's int bar and turns a set cancel flag into a reported stop.
 */
#include "setup/engine/progress_run.h"

#include <climits>
#include <utility>

KProgressRun::KProgressRun(bool& cancel, KProgressView& view, KMessageHost& host,
                           std::string interrupted_text)
    : cancel_(cancel), view_(view), host_(host), interrupted_text_(std::move(interrupted_text)) {
    // A cancel left over from an earlier run must not stop this one.
    cancel_ = false;
}

void KProgressRun::BarMaximum(std::uint64_t maximum) {
    maximum_ = maximum;
    shift_ = 0;
    while ((maximum >> shift_) > static_cast<std::uint64_t>(INT_MAX)) ++shift_;
    view_.SetBarMaximum(static_cast<int>(maximum >> shift_));
}

void KProgressRun::BarPosition(std::uint64_t position) {
    // Files may have grown since they were listed; the bar stops at its end.
    if (position > maximum_) position = maximum_;
    view_.SetBarPosition(static_cast<int>(position >> shift_));
}

void KProgressRun::Begin(const std::string& status, std::uint64_t maximum) {
    Status(status);
    BarMaximum(maximum);
    BarPosition(0);
}

bool KProgressRun::Checkpoint() {
    // Events run first, so a Cancel click made since the last checkpoint is seen now.
    view_.ProcessPendingEvents();
    if (!cancel_) return true;
    return Interrupt();
}

bool KProgressRun::Fail(const std::string& text, KShow show) {
    show(host_, text);
    Finish();
    return false;
}

bool KProgressRun::Interrupt() {
    return Fail(interrupted_text_, ShowWarning);
}

void KProgressRun::Finish() {
    view_.SetStatus("");
    BarMaximum(100);
    BarPosition(0);
}
