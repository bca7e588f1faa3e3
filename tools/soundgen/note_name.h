#pragma once
// Note names such as "c4", "F#3" or "bb5" (middle C is c4 = MIDI key 60).

#include <string>

// Reads a letter a–g, an optional '#' or 'b', then the octave; false for anything else or keys outside 0–127.
bool ParseNoteName(const std::string& word, int& key);

// The pitch class 0–11 of a chord root such as "C", "F#" or "Bb"; returns the number of characters read (0 if
// none).
size_t ParsePitchClass(const std::string& word, int& pitch_class);

double KeyFrequency(double key);
