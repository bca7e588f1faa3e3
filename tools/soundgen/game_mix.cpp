#include "tools/soundgen/game_mix.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/platform/audio.h"
#include "game/platform/wave_file.h"
#include "game/sound/midi_song.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "tools/common/whole_file.h"

namespace {

constexpr double kRingOutSeconds = 2.0;
// The stream's worker refills the ring while the mixer is pulled: a quarter second at a time, with a pause
// for the worker after each, keeps the refills well ahead of the play position.
constexpr int kStreamChunkFrames = kAudioRate / 4;
constexpr auto kWorkerPause = std::chrono::milliseconds(10);

// The length of one pass of the file, in seconds; 0 when it cannot be read.
double PieceSeconds(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return 0.0;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const MidiSongCheck midi = CheckMidiSong(data, bytes.size());
    if (IsPlayableMidiSong(midi)) return midi.seconds;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return 0.0;
    WaveLayout layout;
    const bool wave = ReadWaveLayout(file, layout) == WaveCheck::Playable;
    std::fclose(file);
    return wave ? static_cast<double>(layout.data_size) / layout.block_align / layout.format.rate : 0.0;
}

std::vector<int16_t> Pull(int frames, bool streamed) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int done = 0; done < frames; done += kStreamChunkFrames) {
        const int count = std::min(kStreamChunkFrames, frames - done);
        MixAudio(out.data() + 2 * static_cast<size_t>(done), count);
        if (streamed) std::this_thread::sleep_for(kWorkerPause);
    }
    return out;
}

// Lets what still rings (reverb) die away between two measurements.
void Flush() {
    Pull(kAudioRate * 3, false);
}

}  // namespace

bool StartGameMix() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no device plays: the mix is pulled here
    if (!StartDirectMusic()) return false;
    StartDirectSound();
    CloseAudio();
    WaitForSoundfont();
    return true;
}

void StopGameMix() {
    StopMusic();
    StopMusicStream();
    CloseDirectMusic();
}

std::vector<int32_t> MusicWithTheirOwnFile() {
    std::vector<int32_t> numbers;
    std::vector<std::string> files;
    for (int32_t music = 0; music < kMusicCount; ++music) {
        if (std::find(files.begin(), files.end(), MusicFileName(music)) != files.end()) continue;
        files.emplace_back(MusicFileName(music));
        numbers.push_back(music);
    }
    return numbers;
}

std::vector<int16_t> MixMusic(int32_t music, double into_next_pass) {
    const std::string file = MusicFileName(music);
    const double seconds = PieceSeconds("bgm/" + file);
    if (seconds <= 0.0) return {};
    const bool streamed = file.ends_with(".wav");
    PlayMusic(music);
    if (streamed) std::this_thread::sleep_for(5 * kWorkerPause);  // the worker's first two refills
    const double length = seconds + (MusicRepeats(music) ? into_next_pass : kRingOutSeconds);
    std::vector<int16_t> out = Pull(static_cast<int>(length * kAudioRate), streamed);
    StopMusic();
    Flush();
    return out;
}

std::vector<int16_t> MixEffect(int32_t effect) {
    StopMusic();
    if (!EffectLoaded(effect)) return {};
    PlaySoundEffect(effect);
    std::vector<int16_t> out;
    constexpr int kBlock = 512;
    while (PlayingVoices() > 0) {
        const std::vector<int16_t> block = Pull(kBlock, false);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}
