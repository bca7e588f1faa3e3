/*
 * Reads note and chord-root names into pitch classes and MIDI keys, and turns a key into its
 * equal-tempered frequency with key 69 at 440 Hz.
 */
#include "tools/soundgen/note_name.h"

#include <cctype>
#include <cmath>

#include "tools/soundgen/source_text.h"

size_t ParsePitchClass(const std::string& word, int& pitch_class) {
    static constexpr int kLetterClass[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (word.empty()) return 0;
    const int letter = std::tolower(static_cast<unsigned char>(word[0]));
    if (letter < 'a' || letter > 'g') return 0;
    pitch_class = kLetterClass[letter - 'a'];
    size_t used = 1;
    if (word.size() > 1 && (word[1] == '#' || word[1] == 'b')) {
        pitch_class += word[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Wraps the accidentals round the octave: cb gives −1 → 11, b# gives 12 → 0.
    pitch_class = (pitch_class + 12) % 12;
    return used;
}

bool ParseNoteName(const std::string& word, int& key) {
    int pitch_class = 0;
    const size_t used = ParsePitchClass(word, pitch_class);
    int octave = 0;
    if (used == 0 || !ParseInteger(word.substr(used), octave)) return false;
    // c4 gives (4 + 1)·12 + 0 = 60.
    key = (octave + 1) * 12 + pitch_class;
    return key >= 0 && key <= 127;
}

double KeyFrequency(double key) {
    return 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
}
