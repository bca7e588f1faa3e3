#pragma once
// Tunes written as text: parts with General MIDI programs, sections holding a chord progression and the
// written lines (melody, counter-melody), and the order in which the sections play. A section may play
// louder or softer than the parts' own velocities (its level) and rest some parts, which gives a piece
// its verses and choruses. Bass, chord and drum
// parts follow the progression in the pattern their style names.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kDrumChannel = 9;  // MIDI channel 10

struct ScoreNote {
    int64_t tick = 0;
    int64_t length = 0;
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

struct ScorePart {
    std::string name;
    std::string style;  // "line" for written lines, else an accompaniment pattern
    int channel = 0;    // 0-based
    int program = 0;
    int volume = 90;
    int pan = 64;
    int reverb = 40;
    int velocity = 90;
};

struct Score {
    double tempo = 120.0;  // quarter notes a minute
    int beats_per_bar = 4;
    bool loops = true;
    double intro_seconds = 0.0;  // when set, the intro is stretched to exactly this length (tempo ignored)
    double tail_seconds = 1.5;   // a score played once: how long its last notes ring after its end
    std::vector<ScorePart> parts;
    // Each list is sorted by tick, ticks counted from the start of the intro and of the loop.
    std::vector<ScoreNote> intro;
    int64_t intro_ticks = 0;
    std::vector<ScoreNote> body;
    int64_t body_ticks = 0;
};

bool ParseScore(const std::string& text, Score& score, std::string& error);
