/*
 * Reads the text of a tune into a Score. ParseScore dispatches each source line: part lines
 * declare a channel and style, a section line opens a named section that the following chords,
 * mute, level and written-part lines fill in, and the remaining lines set tempo, meter and the
 * intro and play orders. A written line is recognised only by an already-declared part of style
 * line, and mute looks names up among the parts read so far, so parts must come before the
 * sections that use them. After reading, every section is checked for length, and Arrange lays out
 * the intro and play orders, generating accompaniment from the chords and the drum grooves.
 */
#include "tools/soundgen/score.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "tools/soundgen/note_name.h"
#include "tools/soundgen/source_text.h"

namespace {

// Taken off the length of every note AddNote makes (chords and bass); written lines and drum hits
// keep their full lengths.
constexpr int64_t kArticulationGap = kTicksPerQuarter / 16;

struct Chord {
    int root = 0;  // pitch class
    int bass = 0;  // pitch class of the lowest note (differs from the root for slash chords)
    // Semitones above the root, in the order of the quality table; they can pass the octave, as 14
    // does in add9.
    std::vector<int> intervals;
};

struct ChordSpan {
    // Ticks from the start of its section.
    int64_t tick = 0;
    int64_t length = 0;
    Chord chord;
};

struct Section {
    std::vector<ChordSpan> chords;
    // Sum of the chord spans, which becomes the section's length when arranged.
    int64_t ticks = 0;
    std::map<std::string, std::vector<ScoreNote>> lines;  // part name → notes, channel not yet set
    // How far each written part has got, so a second line for the same part continues where the
    // first ended.
    std::map<std::string, int64_t> line_ticks;
    std::vector<std::string> muted;  // parts that rest through the section
    int level = 0;                   // added to every velocity of the section
};

struct Reader {
    Score& score;
    std::string& error;
    std::map<std::string, Section> sections;
    std::vector<std::string> intro_order;
    std::vector<std::string> body_order;

    // Returns false so a caller can return its result directly; the message reads "line N: why".
    bool Fail(int line, const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return false;
    }
    int64_t BarTicks() const { return int64_t{kTicksPerQuarter} * score.beats_per_bar; }
};

// "F#m7/C#" reads root 6, then the bass C# (1) after the slash, then the quality "m7" from the
// rest; an empty quality is the major triad. The bass must use up everything after the slash; an
// empty bass reads no characters and so passes, leaving the root as the bass.
std::optional<Chord> ParseChord(const std::string& word) {
    static const std::map<std::string, std::vector<int>> kQualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},    {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},    {"dim", {0, 3, 6}},       {"aug", {0, 4, 8}},      {"sus4", {0, 5, 7}},
        {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"add9", {0, 4, 7, 14}}, {"sus2", {0, 2, 7}},
        {"9", {0, 4, 7, 10, 14}}, {"7sus4", {0, 5, 7, 10}},
    };
    Chord chord;
    const size_t used = ParsePitchClass(word, chord.root);
    if (used == 0) return std::nullopt;
    std::string rest = word.substr(used);
    chord.bass = chord.root;
    if (const size_t slash = rest.find('/'); slash != std::string::npos) {
        const std::string bass = rest.substr(slash + 1);
        if (ParsePitchClass(bass, chord.bass) != bass.size()) return std::nullopt;
        rest.erase(slash);
    }
    const auto quality = kQualities.find(rest);
    if (quality == kQualities.end()) return std::nullopt;
    chord.intervals = quality->second;
    return chord;
}

// Splits a bar-lined line into bars: "| a b | c |" → {{a, b}, {c}}.
std::vector<std::vector<std::string>> SplitBars(const std::vector<std::string>& words) {
    // Starts at words[1], skipping the line's keyword or part name. Repeated bar lines make no
    // empty bar, and words before the first '|' still form a bar.
    std::vector<std::vector<std::string>> bars(1);
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "|") {
            if (!bars.back().empty()) bars.emplace_back();
        } else {
            bars.back().push_back(words[i]);
        }
    }
    if (bars.back().empty()) bars.pop_back();
    return bars;
}

bool ReadChords(Reader& reader, const SourceLine& line, Section& section) {
    for (const auto& bar : SplitBars(line.words)) {
        // Each chord of a bar gets an equal share by integer division; when the count does not
        // divide the bar's ticks, the remainder is lost and the section comes out that much
        // shorter.
        const int64_t each = reader.BarTicks() / static_cast<int64_t>(bar.size());
        for (const std::string& word : bar) {
            const auto chord = ParseChord(word);
            if (!chord) return reader.Fail(line.number, "bad chord " + word);
            // Placed at the section's running length, so several chords lines in one section
            // follow each other.
            section.chords.push_back({section.ticks, each, *chord});
            section.ticks += each;
        }
    }
    return true;
}

// Note length from "/4", "/8." and so on, as a fraction of a whole note.
bool ParseLength(const std::string& text, int64_t& ticks) {
    // "8." reads denominator 8: a whole note over 8 is half a quarter, and the dot adds half of
    // that, giving three quarters of a quarter. A denominator that does not divide the whole
    // note's ticks is refused.
    const bool dotted = !text.empty() && text.back() == '.';
    int denominator = 0;
    if (!ParseInteger(dotted ? text.substr(0, text.size() - 1) : text, denominator) || denominator <= 0 ||
        (4 * kTicksPerQuarter) % denominator != 0)
        return false;
    ticks = 4 * kTicksPerQuarter / denominator;
    if (dotted) ticks += ticks / 2;
    return true;
}

// A written line: note names or "r" (rest) or "-" (tie), each with an optional "/length" kept for the
// following tokens. Every bar must add up to a whole bar.
bool ReadLine(Reader& reader, const SourceLine& line, Section& section) {
    const std::string& part = line.words[0];
    // References into the section's maps, so this part's notes and position outlast the line.
    std::vector<ScoreNote>& notes = section.lines[part];
    int64_t& tick = section.line_ticks[part];
    // The length starts as a quarter on every line and carries from word to word until a new
    // "/length" changes it.
    int64_t length = kTicksPerQuarter;
    for (const auto& bar : SplitBars(line.words)) {
        const int64_t bar_start = tick;
        for (const std::string& word : bar) {
            const size_t slash = word.find('/');
            if (slash != std::string::npos && !ParseLength(word.substr(slash + 1), length))
                return reader.Fail(line.number, "bad length in " + word);
            const std::string pitch = word.substr(0, slash);
            int key = 0;
            if (pitch == "-") {
                // A tie lengthens the previous note by the current length, but only when that note
                // ends exactly here, so a tie after a rest fails.
                if (notes.empty() || notes.back().tick + notes.back().length != tick)
                    return reader.Fail(line.number, "a tie without a note before it");
                notes.back().length += length;
            } else if (pitch != "r") {
                if (!ParseNoteName(pitch, key)) return reader.Fail(line.number, "bad note " + word);
                // Channel and velocity are left at 0 here; Arrange sets them from the part.
                notes.push_back({tick, length, 0, key, 0});
            }
            tick += length;
        }
        if (tick - bar_start != reader.BarTicks())
            return reader.Fail(line.number, "a bar of " + part + " does not add up to " +
                                                std::to_string(reader.score.beats_per_bar) + " beats");
    }
    return true;
}

// The chord's notes in the range of a keyboard's left hand, lowest first.
std::vector<int> Voicing(const Chord& chord) {
    std::vector<int> keys;
    // 54 + (pc + 6) % 12 puts every tone in keys 54–65: C major (0, 4, 7) gives 60, 64 and 55,
    // sorted to 55, 60, 64. Tones that land on the same key are kept once.
    for (const int interval : chord.intervals) keys.push_back(54 + (chord.root + interval + 6) % 12);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

int BassKey(int pitch_class) {
    // Keys 40–51: C (0) gives 48 and E (4) gives 40.
    return 40 + (pitch_class + 8) % 12;
}

void AddNote(std::vector<ScoreNote>& notes, int64_t tick, int64_t length, int key, int velocity) {
    // Shortens the note by the gap but never below it; the velocity is clamped later, in Arrange.
    notes.push_back({tick, std::max<int64_t>(length - kArticulationGap, kArticulationGap), 0, key, velocity});
}

void AccompanyChords(const std::string& style, const ChordSpan& span, int beats_per_bar, int velocity,
                     std::vector<ScoreNote>& notes) {
    const std::vector<int> keys = Voicing(span.chord);
    const int64_t beat = kTicksPerQuarter;
    const int64_t eighth = beat / 2;
    // The step is the whole span for block, a beat for offbeat and an eighth for the other styles;
    // positions count from the span's own tick.
    for (int64_t at = 0; at < span.length;
         at += style == "block" ? span.length : (style == "offbeat" ? beat : eighth)) {
        const int64_t tick = span.tick + at;
        // The beat in the bar is counted from the start of the section.
        const int64_t beat_in_bar = (tick / beat) % beats_per_bar;
        if (style == "block") {
            for (const int key : keys) AddNote(notes, tick, span.length, key, velocity);
        } else if (style == "offbeat") {
            // Sounds on every beat but the first of the bar, an eighth long.
            if (beat_in_bar != 0)
                for (const int key : keys) AddNote(notes, tick, eighth, key, velocity);
        } else if (style == "upbeat") {  // the chord on every "and", short
            if (tick % beat != 0)
                for (const int key : keys) AddNote(notes, tick, eighth, key, velocity);
        } else if (style == "arp") {
            // Up and back down the chord, one tone an eighth.
            const auto size = static_cast<int64_t>(keys.size());
            const int64_t step = at / eighth;
            const int64_t cycle = 2 * size;
            const int64_t position = step % cycle;
            // With three tones the cycle is 6, and steps 0–5 pick tones 0, 1, 2, 2, 1, 0, so the
            // top and bottom each sound twice. The pattern restarts with each chord.
            const int64_t index = position < size ? position : cycle - 1 - position;
            AddNote(notes, tick, eighth, keys[static_cast<size_t>(index)] + 12, velocity);
        } else {  // pulse: the chord every eighth, leaning on the beat
            for (const int key : keys)
                AddNote(notes, tick, eighth, key, tick % beat == 0 ? velocity : velocity - 16);
        }
    }
}

void AccompanyBass(const std::string& style, const ChordSpan& span, int velocity,
                   std::vector<ScoreNote>& notes) {
    // The bass note follows the slash bass, while the fifth follows the root and drops an octave
    // above key 55: C gives 48 + 7 = 55, and D gives 50 + 7 = 57 → 45.
    const int root = BassKey(span.chord.bass);
    const int fifth = BassKey(span.chord.root) + 7 - (BassKey(span.chord.root) + 7 > 55 ? 12 : 0);
    const int64_t beat = kTicksPerQuarter;
    if (style == "root") {
        AddNote(notes, span.tick, span.length, root, velocity);
    } else if (style == "root5") {
        const int64_t first = std::min(span.length, 2 * beat);
        AddNote(notes, span.tick, first, root, velocity);
        // The fifth is played only when the span is longer than two beats.
        if (span.length > first) AddNote(notes, span.tick + first, span.length - first, fifth, velocity - 8);
    } else if (style == "walk") {
        // intervals[1] is the chord's second listed interval: the third in most qualities, but the
        // fourth in sus4 and the second in sus2.
        const int third = BassKey(span.chord.root) + span.chord.intervals[1];
        const int walk[4] = {root, fifth, root + 12, third};
        // One note a beat, cycling root, fifth, octave, third; only each span's first note is at
        // full velocity.
        for (int64_t at = 0, i = 0; at < span.length; at += beat, ++i)
            AddNote(notes, span.tick + at, beat, walk[i % 4], i == 0 ? velocity : velocity - 10);
    } else {  // bounce: root and its octave in eighths
        for (int64_t at = 0, i = 0; at < span.length; at += beat / 2, ++i)
            AddNote(notes, span.tick + at, beat / 2, i % 2 == 0 ? root : root + 12,
                    i % 2 == 0 ? velocity : velocity - 14);
    }
}

// General MIDI percussion keys, played on the drum channel.
enum DrumKey : int {
    kKick = 36,
    kStick = 37,
    kSnare = 38,
    kClap = 39,
    kClosedHat = 42,
    kLowTom = 45,
    kOpenHat = 46,
    kMidTom = 47,
    kCrash = 49,
    kHighTom = 50,
    kRide = 51,
    kTambourine = 54,
    kCowbell = 56,
    kShaker = 70,
    kHighWoodBlock = 76,
    kLowWoodBlock = 77,
    kTriangle = 81
};

// One instrument of a drum groove: its hits over a bar, a character an eighth ('X' accented, 'x' played,
// 'o' soft, '.' silent), the pattern starting again when the bar is longer; `drop` lowers the accent below
// the part's velocity.
struct DrumVoice {
    int key;
    std::string_view steps;
    int drop;
};

struct DrumGroove {
    std::string_view style;
    bool gentle;  // no crash on the first beat, fills on the toms alone and softly
    std::vector<DrumVoice> voices;
};

const std::vector<DrumGroove>& DrumGrooves() {
    // Patterns are indexed by the eighth within the bar and wrap: in 3/4 an eight-step pattern
    // plays only its first six steps each bar, and in 5/4 it plays all eight and then its first
    // two.
    static const std::vector<DrumGroove> kGrooves = {
        // a plain backbeat
        {"pop", false, {{kKick, "X...X...", 0}, {kSnare, "..X...X.", 8}, {kClosedHat, "XxXxXxXx", 30}}},
        // a skipping step: kick on one, the "and" of two and three
        {"skip", false, {{kKick, "X..XX...", 4}, {kSnare, "..X...X.", 10}, {kTambourine, ".x.x.x.x", 26}}},
        // four on the floor with the hats between the beats: a steady walking pulse
        {"drive",
         false,
         {{kKick, "X.x.X.x.", 4},
          {kSnare, "..X...X.", 12},
          {kClosedHat, ".X.X.X..", 34},
          {kOpenHat, ".......X", 38}}},
        // a festival dance: the kick in three-three-two, claps on the backbeat, wood blocks chattering
        {"matsuri",
         false,
         {{kKick, "X..X..X.", 0},
          {kClap, "..X...X.", 12},
          {kHighWoodBlock, ".x.x.xx.", 28},
          {kLowWoodBlock, "X...X...", 30},
          {kCowbell, "X.......", 34}}},
        // a parade: snare on every eighth, tambourine on the backbeat
        {"march", false, {{kKick, "X...X...", 0}, {kSnare, "XxXxXxXx", 20}, {kTambourine, "..X...X.", 30}}},
        // oom-pah: kick on the strong beats, snare on every "and"
        {"polka", false, {{kKick, "X...X...", 0}, {kSnare, ".X.X.X.X", 14}, {kClosedHat, "x.x.x.x.", 36}}},
        // hand claps on the backbeat over a shaker
        {"clap", false, {{kKick, "X...X...", 8}, {kClap, "..X...X.", 16}, {kShaker, "xXxXxXxX", 38}}},
        // kick and cross-stick under a shaker, for long listening
        {"light", true, {{kKick, "X.......", 10}, {kStick, "....X...", 25}, {kShaker, "XxXxXxXx", 40}}},
        // slow and open: a ride cymbal on the beats
        {"ballad", true, {{kKick, "X...o...", 16}, {kStick, "....X...", 28}, {kRide, "X.x.X.x.", 40}}},
        // a gentle sway: the kick anticipating three and one, cross-stick in three-three-two
        {"bossa", true, {{kKick, "X..xX..x", 12}, {kStick, "X..X..X.", 26}, {kClosedHat, "xxxxxxxx", 42}}},
        // a music-box lilt: triangle and tambourine, the kick a little late
        {"lilt", true, {{kKick, "X....X..", 14}, {kTriangle, "X.x.X.x.", 40}, {kTambourine, "...X...X", 36}}},
        // one, two, three
        {"waltz", true, {{kKick, "X.....", 10}, {kClosedHat, "..X.X.", 35}}},
    };
    return kGrooves;
}

// Returns null for an unknown style; ReadPart's KnownStyle check refuses a drum part whose groove
// is not listed, so Arrange finds one for every drum part not written as a line.
const DrumGroove* FindDrumGroove(const std::string& style) {
    for (const DrumGroove& groove : DrumGrooves())
        if (groove.style == style) return &groove;
    return nullptr;
}

void AccompanyDrums(const DrumGroove& groove, int64_t ticks, int beats_per_bar, int velocity,
                    std::vector<ScoreNote>& notes) {
    const int64_t beat = kTicksPerQuarter;
    const int64_t eighth = beat / 2;
    // Every hit is an eighth long, with its velocity clamped to 1–127.
    const auto hit = [&](int64_t tick, int key, int level) {
        notes.push_back({tick, eighth, 0, key, std::clamp(level, 1, 127)});
    };
    // Ticks run from the section's start, so a non-gentle groove crashes once at the top of each
    // section.
    if (!groove.gentle) hit(0, kCrash, velocity - 10);
    // A fill closes every fourth bar (its last beat) and every eighth (its last two beats): snare and toms
    // running down into the next phrase. The gentle grooves fill softly, on the toms alone.
    const int fill_level = groove.gentle ? velocity - 30 : velocity - 6;
    const int kFillRun[] = {kSnare, kHighTom, kMidTom, kLowTom};
    const int64_t bar = beat * beats_per_bar;
    for (int64_t tick = 0; tick < ticks; tick += eighth) {
        const bool on_beat = tick % beat == 0;
        const int64_t beat_in_bar = (tick / beat) % beats_per_bar;
        const int64_t bar_index = tick / bar;
        // Bars count from the section's start: zero-based bars 3, 11 and 19 get one fill beat, and
        // bars 7 and 15 get two.
        const int64_t fill_beats = bar_index % 8 == 7 ? 2 : (bar_index % 4 == 3 ? 1 : 0);
        // Ticks into the fill; the value is negative before the fill starts.
        const int64_t into_fill = tick % bar - (bar - fill_beats * beat);
        // The last check requires the current bar to end inside the section, so a cut-short final
        // bar gets no fill.
        if (fill_beats > 0 && into_fill >= 0 && tick + bar - tick % bar <= ticks) {
            const int64_t step = into_fill / eighth;
            // A two-beat fill runs snare, high, mid and low tom, an eighth each; a one-beat fill
            // starts two places on, with mid then low tom. Each step is 2 louder than the last.
            const int key = kFillRun[(step + (fill_beats == 1 ? 2 : 0)) % 4];
            if (!groove.gentle || key != kSnare) hit(tick, key, fill_level + static_cast<int>(step) * 2);
            // During a non-gentle fill a kick still falls on the first, third and other odd beats
            // of the bar.
            if (on_beat && beat_in_bar % 2 == 0 && !groove.gentle) hit(tick, kKick, velocity - 10);
            continue;
        }
        const auto eighth_in_bar = static_cast<size_t>((tick % bar) / eighth);
        for (const DrumVoice& voice : groove.voices) {
            const char step = voice.steps[eighth_in_bar % voice.steps.size()];
            // 'X' plays at the part's velocity less the voice's drop, 'x' 12 below that and 'o' 24
            // below; any other character is silent.
            const int accent = velocity - voice.drop;
            if (step == 'X') hit(tick, voice.key, accent);
            if (step == 'x') hit(tick, voice.key, accent - 12);
            if (step == 'o') hit(tick, voice.key, accent - 24);
        }
    }
}

bool IsBassStyle(const std::string& style) {
    return style == "root" || style == "root5" || style == "walk" || style == "bounce";
}

// Written lines go on any channel; the drum channel plays grooves, the others chords or a bass.
bool KnownStyle(const std::string& style, int channel) {
    // The fall-back branches of AccompanyChords and AccompanyBass are reached only by pulse and
    // bounce, the only other styles this check lets through to them.
    static const std::vector<std::string> kChordStyles = {"block", "offbeat", "upbeat", "arp", "pulse"};
    if (style == "line") return true;
    // A drum channel takes only grooves (or line), and any other channel takes only chord and bass
    // styles.
    if (channel == kDrumChannel) return FindDrumGroove(style) != nullptr;
    return IsBassStyle(style) ||
           std::find(kChordStyles.begin(), kChordStyles.end(), style) != kChordStyles.end();
}

bool ReadSettings(Reader& reader, const SourceLine& line) {
    const auto& words = line.words;
    const std::string& key = words[0];
    // "once" alone makes the tune play through once instead of looping.
    if (key == "once" && words.size() == 1) {
        reader.score.loops = false;
        return true;
    }
    if ((key == "intro" || key == "play") && words.size() > 1) {
        auto& order = key == "intro" ? reader.intro_order : reader.body_order;
        // A later intro or play line replaces the earlier order; the section names are checked
        // only in Arrange.
        order.assign(words.begin() + 1, words.end());
        return true;
    }
    // Every other setting is exactly a key and a value; an unknown two-word key, an unparsable
    // value or a value out of range all end in "bad KEY".
    if (words.size() != 2) return reader.Fail(line.number, "unknown line " + key);
    if (key == "tempo" && ParseNumber(words[1], reader.score.tempo) && reader.score.tempo > 0.0) return true;
    if (key == "intro_seconds" && ParseNumber(words[1], reader.score.intro_seconds)) return true;
    if (key == "tail" && ParseNumber(words[1], reader.score.tail_seconds) && reader.score.tail_seconds >= 0.1)
        return true;
    // The meter allows 2 to 7 beats to the bar.
    if (key == "meter" && ParseInteger(words[1], reader.score.beats_per_bar) &&
        reader.score.beats_per_bar > 1 && reader.score.beats_per_bar < 8)
        return true;
    return reader.Fail(line.number, "bad " + key);
}

bool ReadPart(Reader& reader, const SourceLine& line) {
    // "part NAME" plus key-value pairs always makes an even word count.
    if (line.words.size() % 2 != 0) return reader.Fail(line.number, "a part is \"part NAME key value ...\"");
    ScorePart part;
    part.name = line.words[1];
    part.style = "line";
    // Channels are written as 1–16 and stored as 0–15; without a channel setting, the part takes
    // channel 1, stored as 0.
    int channel = 1;
    for (size_t i = 2; i < line.words.size(); i += 2) {
        const std::string& key = line.words[i];
        const std::string& value = line.words[i + 1];
        if (key == "style") {
            part.style = value;
            continue;
        }
        static const std::map<std::string, int ScorePart::*> kNumbers = {
            {"program", &ScorePart::program}, {"volume", &ScorePart::volume},     {"pan", &ScorePart::pan},
            {"reverb", &ScorePart::reverb},   {"velocity", &ScorePart::velocity},
        };
        int number = 0;
        // The value is read as an integer before the key is looked at, so an unknown key with a
        // non-numeric value is reported as a bad value.
        if (!ParseInteger(value, number)) return reader.Fail(line.number, "bad value for " + key);
        if (key == "channel") {
            channel = number;
        } else if (const auto found = kNumbers.find(key); found != kNumbers.end()) {
            // The pointer to member picks which int field of the part the number goes to.
            part.*(found->second) = number;
        } else {
            return reader.Fail(line.number, "unknown part setting " + key);
        }
    }
    part.channel = channel - 1;
    // Checked after all pairs, since the allowed styles depend on the channel, which may come
    // later on the line.
    if (!KnownStyle(part.style, part.channel)) return reader.Fail(line.number, "unknown style " + part.style);
    // Every MIDI value must fit 0–127, and the part's velocity must lie in 53–127.
    const bool ranges_ok = part.channel >= 0 && part.channel < 16 && part.program >= 0 &&
                           part.program < 128 && part.volume >= 0 && part.volume < 128 && part.pan >= 0 &&
                           part.pan < 128 && part.reverb >= 0 && part.reverb < 128 && part.velocity > 52 &&
                           part.velocity < 128;
    if (!ranges_ok) return reader.Fail(line.number, "part setting out of range");
    // A second part on a channel already taken is refused.
    if (std::any_of(reader.score.parts.begin(), reader.score.parts.end(),
                    [&](const ScorePart& other) { return other.channel == part.channel; }))
        return reader.Fail(line.number, "two parts on one channel");
    reader.score.parts.push_back(part);
    return true;
}

// Lays the sections of an order end to end, with every part's notes and its channel.
bool Arrange(Reader& reader, const std::vector<std::string>& order, std::vector<ScoreNote>& notes,
             int64_t& ticks) {
    // Notes are appended to `notes`; `ticks` restarts at 0 and ends as the order's total length.
    ticks = 0;
    for (const std::string& name : order) {
        const auto found = reader.sections.find(name);
        if (found == reader.sections.end()) {
            reader.error = "no section " + name;
            return false;
        }
        const Section& section = found->second;
        for (const ScorePart& part : reader.score.parts) {
            // A part muted in this section contributes nothing to it.
            if (std::find(section.muted.begin(), section.muted.end(), part.name) != section.muted.end())
                continue;
            std::vector<ScoreNote> part_notes;
            if (part.style == "line") {
                // A written part with no line in this section rests through it; all of its notes
                // take the part's velocity.
                if (const auto line = section.lines.find(part.name); line != section.lines.end())
                    part_notes = line->second;
                for (ScoreNote& note : part_notes) note.velocity = part.velocity;
            } else if (part.channel == kDrumChannel) {
                // Drums run over the whole section, independent of its chords.
                AccompanyDrums(*FindDrumGroove(part.style), section.ticks, reader.score.beats_per_bar,
                               part.velocity, part_notes);
            } else {
                for (const ChordSpan& span : section.chords) {
                    if (IsBassStyle(part.style))
                        AccompanyBass(part.style, span, part.velocity, part_notes);
                    else
                        AccompanyChords(part.style, span, reader.score.beats_per_bar, part.velocity,
                                        part_notes);
                }
            }
            for (ScoreNote& note : part_notes) {
                note.tick += ticks;
                // Notes move from section time to the order's time, then the section's level
                // shifts every velocity, clamped to 1–127: a velocity of 120 with level 30 plays
                // at 127.
                note.velocity = std::clamp(note.velocity + section.level, 1, 127);
                note.channel = part.channel;
                notes.push_back(note);
            }
        }
        // Sections advance by their chord length, which ParseScore has already matched to every
        // written line.
        ticks += section.ticks;
    }
    // The sort is stable, so notes at the same tick stay in part order.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ScoreNote& a, const ScoreNote& b) { return a.tick < b.tick; });
    return true;
}

}  // namespace

bool ParseScore(const std::string& text, Score& score, std::string& error) {
    // Resets the score, so nothing from an earlier parse carries over.
    score = Score{};
    Reader reader{score, error, {}, {}, {}};
    Section* section = nullptr;
    std::string section_name;
    for (const SourceLine& line : SplitSourceLines(text)) {
        const std::string& key = line.words[0];
        if (key == "section" && line.words.size() == 2) {
            section_name = line.words[1];
            // A repeated section name reopens the same section and adds to it; the pointer stays
            // valid as more sections are added, since a std::map does not move its elements.
            section = &reader.sections[section_name];
        } else if (key == "part") {
            if (!ReadPart(reader, line)) return false;
        } else if (section && key == "mute") {
            for (size_t i = 1; i < line.words.size(); ++i) {
                const auto named = [&](const ScorePart& part) { return part.name == line.words[i]; };
                // Only parts declared above this line can be muted.
                if (std::none_of(score.parts.begin(), score.parts.end(), named))
                    return reader.Fail(line.number, "no part " + line.words[i]);
                section->muted.push_back(line.words[i]);
            }
        } else if (section && key == "level") {
            // The last level line of a section wins.
            if (line.words.size() != 2 || !ParseInteger(line.words[1], section->level) ||
                section->level < -60 || section->level > 30)
                return reader.Fail(line.number, "a level is a velocity change from -60 to 30");
        } else if (section && key == "chords") {
            if (!ReadChords(reader, line, *section)) return false;
        } else if (section && std::any_of(score.parts.begin(), score.parts.end(), [&](const ScorePart& p) {
                       return p.name == key && p.style == "line";
                   })) {
            if (!ReadLine(reader, line, *section)) return false;
        } else if (!ReadSettings(reader, line)) {
            return false;
        }
    }
    // Every section read is checked, whether or not an order uses it.
    for (const auto& [name, each] : reader.sections) {
        if (each.ticks == 0) {
            error = "section " + name + " has no chords";
            return false;
        }
        for (const auto& [part, ticks] : each.line_ticks)
            if (ticks != each.ticks) {
                error = "in section " + name + ", " + part + " is not as long as the chords";
                return false;
            }
    }
    // The play order is required; with no intro line the intro is empty and intro_ticks is 0.
    if (reader.body_order.empty()) {
        error = "nothing to play";
        return false;
    }
    // The intro is laid out first, and && stops at the first order that names an unknown section.
    return Arrange(reader, reader.intro_order, score.intro, score.intro_ticks) &&
           Arrange(reader, reader.body_order, score.body, score.body_ticks);
}
