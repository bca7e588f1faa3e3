// loudness: every piece of music and every sound effect as the game mixes them, measured.
//   loudness [GAME_FOLDER]   (the folder holding bgm/ and se/; the current one when not given)
// For each: length, RMS and peak (dBFS), the RMS above and below 250 Hz, and the quietest and loudest
// three-second stretch. For the effects also the peak they reach over the loudest peak of the music, which
// must stay below full scale.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "tools/soundgen/game_mix.h"
#include "tools/soundgen/levels.h"
#include "tools/soundgen/wav_file.h"

namespace {

void PrintRow(const char* kind, int32_t number, const char* file, size_t frames, const Levels& levels) {
    std::printf("%-6s %2d  %-16s %6.1f  %6.1f  %6.1f  %6.1f  %6.1f  %6.1f  %6.1f", kind, number, file,
                static_cast<double>(frames) / kSampleRate, levels.rms_dbfs, levels.peak_dbfs,
                levels.high_dbfs, levels.low_dbfs, levels.quietest_window_dbfs, levels.loudest_window_dbfs);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && chdir(argv[1]) != 0)) {
        std::fprintf(stderr, "usage: loudness [GAME_FOLDER]\n");
        return 2;
    }
    if (!StartGameMix()) {
        std::fprintf(stderr, "loudness: the game's sound does not start (no soundfont?)\n");
        return 1;
    }
    std::printf("%-6s %2s  %-16s %6s  %6s  %6s  %6s  %6s  %6s  %6s  %s\n", "kind", "no", "file", "sec", "RMS",
                "peak", ">250", "<250", "3s-min", "3s-max", "with music");
    double music_peak = 0.0;  // linear, the loudest of all pieces
    for (const int32_t music : MusicWithTheirOwnFile()) {
        const std::vector<int16_t> mix = MixMusic(music);
        if (mix.empty()) {
            std::printf("%-6s %2d  %-16s missing\n", "music", music, MusicFileName(music));
            continue;
        }
        const Levels levels = MeasureLevels(mix, 2);
        music_peak = std::max(music_peak, std::pow(10.0, levels.peak_dbfs / 20.0));
        PrintRow("music", music, MusicFileName(music), mix.size() / 2, levels);
        std::printf("\n");
    }
    for (const int32_t effect : kEffectsWithTheirOwnFile) {
        const std::vector<int16_t> mix = MixEffect(effect);
        if (mix.empty()) {
            std::printf("%-6s %2d  %-16s missing\n", "effect", effect, EffectFileName(effect));
            continue;
        }
        const Levels levels = MeasureLevels(mix, 2);
        PrintRow("effect", effect, EffectFileName(effect), mix.size() / 2, levels);
        std::printf("  %6.1f\n", 20.0 * std::log10(std::pow(10.0, levels.peak_dbfs / 20.0) + music_peak));
    }
    StopGameMix();
    return 0;
}
