#pragma once
// The frame shared by the install and the uninstall: status and bar updates, checkpoints that let
// the window breathe and notice the cancel flag, and the way both end.
//
// Both run as a sequence of stages, each a function that returns true to go on and false once the run
// has stopped (the user was told and the page was reset). A stage begins with Begin, stops with Fail
// (or Interrupt, through a Checkpoint), and returns what they return.

#include <cstdint>
#include <string>

#include "setup/engine/reporting.h"

// Shown when a second installer finds the store locked by an install or uninstall under way.
inline const char* AnotherSetupRunning() {
    return InSetupLanguage(
        "別のセットアップがインストールかアンインストールを行っています."
        "\nそれが終わってからやり直してください.",
        "Another setup is installing or uninstalling.\nPlease try again when it has finished.");
}

class KProgressRun {
  public:
    // interrupted_text is shown (caption 警告) when the user cancels. Clears the cancel flag.
    KProgressRun(bool& cancel, KProgressView& view, KMessageHost& host, std::string interrupted_text);

    KMessageHost& Host() { return host_; }
    void Status(const std::string& text) { view_.SetStatus(text); }

    // The bar takes 32-bit positions; larger ranges are scaled down by a power of two.
    void BarMaximum(std::uint64_t maximum);
    void BarPosition(std::uint64_t position);
    void Events() { view_.ProcessPendingEvents(); }
    bool Cancelled() const { return cancel_; }

    // Begins a stage: its status text and an empty bar of the given length.
    void Begin(const std::string& status, std::uint64_t maximum);
    // Moves the bar and lets pending events run, without looking at the cancel flag.
    void Step(std::uint64_t position) {
        BarPosition(position);
        Events();
    }

    // Lets pending events run; when the cancel flag is then set, reports the interruption, finishes
    // and returns false.
    bool Checkpoint();

    // Stops the run: shows text through show (an error unless told otherwise), then finishes. Returns
    // false, for a stage to return.
    using KShow = void (*)(KMessageHost&, const std::string&);
    bool Fail(const std::string& text, KShow show = ShowError);

    // Stops the run with the interrupted message, shown as a warning. Returns false, as Fail does.
    bool Interrupt();

    // Clears the status and resets the bar (maximum 100, position 0).
    void Finish();

  private:
    bool& cancel_;
    KProgressView& view_;
    KMessageHost& host_;
    std::string interrupted_text_;
    unsigned shift_ = 0;
    std::uint64_t maximum_ = 0;
};
