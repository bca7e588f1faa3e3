// MIDI music on arbitrary bytes, through the game's own path: the file as the title tune (which repeats),
// started by music number and rendered for a second by the mixer. A song that makes the synthesiser spin
// shows up as a time-out (run with -timeout).

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/platform/audio.h"
#include "game/sound/music.h"
#include "game/sound/sound_effects.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fuzz_support::EnterPrivateFolder("koro_fuzz_midi", {"bgm"});
    if (!StartDirectMusic() || !StartMidiSynth(InstrumentsOfTheSongs)) std::abort();  // a soundfont is needed
    WaitForSoundfont();
    CloseAudio();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::WriteInput("bgm/PSMAT501.mid", data, size);
    PlayMusic(4);
    std::vector<int16_t> out(2 * fuzz_support::kDeviceFrames);
    for (int step = 0; step < kAudioRate / fuzz_support::kDeviceFrames; ++step)
        MixAudio(out.data(), fuzz_support::kDeviceFrames);
    StopMusic();
    return 0;
}
