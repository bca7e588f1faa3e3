#pragma once
// A timed start for the start-up and idle benchmarks: notes when the settings were taken, when the first
// frame reached the screen and when the title stood lit after its fade, lets the game play on for a while,
// then reports and asks to end.

#include <chrono>

class StartWatch {
  public:
    // Counts from now; `play_ms` is how long the game runs on after the title is lit.
    explicit StartWatch(int play_ms);

    // Called once the settings' choice is known (at once when there are none).
    void NoteSettingsTaken();

    // Called after each turn of the message loop. True once the run is over; the report is printed then.
    bool Over();

  private:
    double Elapsed() const;

    std::chrono::steady_clock::time_point start_;
    int play_ms_;
    double settings_taken_ms_ = -1;
    double first_frame_ms_ = -1;
    double lit_title_ms_ = -1;
    unsigned frames_at_lit_title_ = 0;
    double cpu_at_lit_title_ms_ = 0;
};
