// WAV files on arbitrary bytes: the same input as a music piece streamed for a few seconds of mixing (the
// refilling worker runs meanwhile), and as a sound effect loaded and mixed to its end or for a second.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/platform/audio.h"
#include "game/sound/music.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fuzz_support::EnterPrivateFolder("koro_fuzz_wav", {"bgm", "se"});
    if (!StartDirectSound()) std::abort();
    CloseAudio();  // the mix is pulled here, not by a device
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int16_t> out(2 * fuzz_support::kDeviceFrames);
    // Piece 8 goes on from 34.57 s at its end, piece 11 from its start.
    fuzz_support::WriteInput(size % 2 == 0 ? "bgm/bgm6.wav" : "bgm/bgm7.wav", data, size);
    PlayMusic(size % 2 == 0 ? 8 : 11);
    for (int step = 0; step < 3 * kAudioRate / fuzz_support::kDeviceFrames; ++step)
        MixAudio(out.data(), fuzz_support::kDeviceFrames);
    StopMusic();

    fuzz_support::WriteInput("se/select.wav", data, size);
    SoundClip* clip = LoadSoundClip("se/select.wav");
    PlaySoundClip(clip);
    for (int step = 0; step < kAudioRate / fuzz_support::kDeviceFrames && PlayingVoices() > 0; ++step) {
        MixAudio(out.data(), fuzz_support::kDeviceFrames);
    }
    FreeSoundClip(clip);
    if (PlayingVoices() != 0) std::abort();
    return 0;
}
