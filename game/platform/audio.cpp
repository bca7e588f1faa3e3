#include "game/platform/audio.h"

#include <SDL.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/platform/mix_limiter.h"
#include "game/platform/soundfont_cut.h"
#include "game/platform/wave_file.h"

struct SoundClip {
    int channels = 2;              // 1: the one channel plays on both sides
    std::vector<int16_t> samples;  // at kAudioRate, interleaved when stereo
};

namespace {

struct Voice {
    const SoundClip* clip;
    size_t position;  // in samples
};

// The soundfont is read beside the first frames; music asked for before then starts once it is read.
enum class SoundfontState { Loading, Ready, Failed };

struct PlayRequest {
    bool repeat = false;
    double gain_db = 0;
};

struct MidiState {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::vector<uint8_t> song;  // the loaded file
    SoundfontState soundfont = SoundfontState::Loading;
    bool play_waiting = false;  // a play asked for while the soundfont was being read
    PlayRequest waiting;
};

struct StreamState {
    std::vector<uint8_t> ring;
    StreamFormat format;
    int frame_bytes = 0;
    int frames = 0;
    int middle_frame = 0;
    double position = 0;  // in frames of the stream
    bool playing = false;
};

// Everything the mixer reads is guarded by one lock, held briefly by both the device's thread and the game.
std::mutex g_lock;
SDL_AudioDeviceID g_device = 0;
std::vector<Voice> g_voices;
MidiState g_midi;
std::thread g_soundfont_reader;
StreamState g_stream;
std::vector<int16_t> g_midi_scratch;
std::vector<int32_t> g_mix;
MixLimiter g_limiter;

// Auto-reset notifications of the stream buffer: each signal wakes one wait.
std::mutex g_event_lock;
std::condition_variable g_event_signal;
std::array<bool, 3> g_events{};

void Signal(StreamEvent event) {
    {
        std::lock_guard<std::mutex> guard(g_event_lock);
        g_events[static_cast<size_t>(event)] = true;
    }
    g_event_signal.notify_all();
}

// One sample of the stream (channel 0 or 1) at a frame of the ring, as 16-bit.
int32_t StreamSample(int frame, int channel) {
    const StreamState& s = g_stream;
    const size_t at = static_cast<size_t>(frame) * s.frame_bytes +
                      static_cast<size_t>(std::min(channel, s.format.channels - 1)) * (s.format.bits / 8);
    if (s.format.bits == 8) return (static_cast<int32_t>(s.ring[at]) - 128) << 8;
    return static_cast<int16_t>(s.ring[at] | (s.ring[at + 1] << 8));
}

void MixStream(int32_t* mix, int frames) {
    StreamState& s = g_stream;
    if (!s.playing || s.frames == 0) return;
    const double step = static_cast<double>(s.format.rate) / kAudioRate;
    for (int i = 0; i < frames; ++i) {
        const int frame = static_cast<int>(s.position);
        mix[2 * i] += StreamSample(frame, 0);
        mix[2 * i + 1] += StreamSample(frame, 1);
        const double next = s.position + step;
        if (s.position < s.middle_frame && next >= s.middle_frame) Signal(StreamEvent::ReachedMiddle);
        s.position = next;
        if (s.position >= s.frames) {
            s.position = std::fmod(s.position, s.frames);
            Signal(StreamEvent::ReachedStart);
        }
    }
}

void MixVoices(int32_t* mix, int frames) {
    for (Voice& voice : g_voices) {
        const std::vector<int16_t>& samples = voice.clip->samples;
        const size_t channels = static_cast<size_t>(voice.clip->channels);
        const size_t count =
            std::min(static_cast<size_t>(frames) * channels, samples.size() - voice.position);
        const int16_t* from = samples.data() + voice.position;
        if (channels == 1) {
            for (size_t i = 0; i < count; ++i) {
                mix[2 * i] += from[i];
                mix[2 * i + 1] += from[i];
            }
        } else {
            for (size_t i = 0; i < count; ++i) mix[i] += from[i];
        }
        voice.position += count;
    }
    std::erase_if(g_voices, [](const Voice& voice) { return voice.position >= voice.clip->samples.size(); });
}

void MixMidi(int32_t* mix, int frames) {
    if (g_midi.soundfont != SoundfontState::Ready || g_midi.player == nullptr) return;
    g_midi_scratch.assign(static_cast<size_t>(frames) * 2, 0);
    fluid_synth_write_s16(g_midi.synth, frames, g_midi_scratch.data(), 0, 2, g_midi_scratch.data(), 1, 2);
    for (size_t i = 0; i < g_midi_scratch.size(); ++i) mix[i] += g_midi_scratch[i];
}

void DeviceCallback(void*, Uint8* stream, int bytes) {
    MixAudio(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

const char* FindSoundfont() {
    for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"}) {
        if (SDL_RWops* file = SDL_RWFromFile(path, "rb")) {
            SDL_RWclose(file);
            return path;
        }
    }
    return nullptr;
}

int IgnoreMidiEvent(void*, fluid_midi_event_t*) {
    return FLUID_OK;
}

void DropPlayer() {
    g_midi.play_waiting = false;
    if (g_midi.player == nullptr) return;
    fluid_player_stop(g_midi.player);
    delete_fluid_player(g_midi.player);
    g_midi.player = nullptr;
    fluid_synth_all_sounds_off(g_midi.synth, -1);
}

// With the lock held, a soundfont read and a song loaded.
bool StartPlayer(const PlayRequest& request) {
    DropPlayer();
    g_midi.player = new_fluid_player(g_midi.synth);
    if (g_midi.player == nullptr) return false;
    // The player reads the song, and reads it again at each repeat, inside the mixer.
    fluid_player_set_loop(g_midi.player, request.repeat ? -1 : 1);
    fluid_synth_set_gain(g_midi.synth, static_cast<float>(0.2 * std::pow(10.0, request.gain_db / 20.0)));
    if (fluid_player_add_mem(g_midi.player, g_midi.song.data(), g_midi.song.size()) != FLUID_OK ||
        fluid_player_play(g_midi.player) != FLUID_OK) {
        DropPlayer();
        return false;
    }
    return true;
}

// The soundfont cut to the songs' instruments, which the synthesiser reads through the file functions below
// (again whenever it loads the samples of a preset, on the mixer's thread). Set by the reader before the
// synthesiser reads anything, and kept unchanged until the synthesiser is gone.
std::string g_cut_path;
SoundfontCut g_cut;

struct CutFile {
    std::FILE* original;
    uint64_t position;
};

void* OpenCutFile(const char* path) {
    if (g_cut.pieces.empty() || path != g_cut_path) return nullptr;
    std::FILE* original = std::fopen(path, "rb");
    return original != nullptr ? new CutFile{original, 0} : nullptr;
}

int ReadCutFile(void* buffer, fluid_long_long_t count, void* handle) {
    auto* file = static_cast<CutFile*>(handle);
    if (count < 0 || !ReadSoundfontCut(g_cut, file->original, file->position, static_cast<uint8_t*>(buffer),
                                       static_cast<uint64_t>(count))) {
        return FLUID_FAILED;
    }
    file->position += static_cast<uint64_t>(count);
    return FLUID_OK;
}

int SeekCutFile(void* handle, fluid_long_long_t offset, int origin) {
    auto* file = static_cast<CutFile*>(handle);
    const fluid_long_long_t base = origin == SEEK_SET   ? 0
                                   : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(file->position)
                                                        : static_cast<fluid_long_long_t>(g_cut.size);
    if (offset < -base || base + offset > static_cast<fluid_long_long_t>(g_cut.size)) return FLUID_FAILED;
    file->position = static_cast<uint64_t>(base + offset);
    return FLUID_OK;
}

fluid_long_long_t TellCutFile(void* handle) {
    return static_cast<fluid_long_long_t>(static_cast<CutFile*>(handle)->position);
}

int CloseCutFile(void* handle) {
    auto* file = static_cast<CutFile*>(handle);
    std::fclose(file->original);
    delete file;
    return FLUID_OK;
}

// Cuts the soundfont to the instruments the songs choose and has the synthesiser read it through the
// functions above, ahead of its own loader (which reads the file whole when there is no cut, or when the
// cut is refused).
void ReadOnlyTheSongsInstruments(fluid_synth_t* synth, const std::string& path,
                                 const std::function<MidiInstruments()>& wanted) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    SoundfontCut cut;
    if (!file || !wanted || !CutSoundfont(file.get(), wanted(), cut)) return;
    g_cut = std::move(cut);
    g_cut_path = path;
    fluid_sfloader_t* loader = new_fluid_defsfloader(g_midi.settings);
    if (loader == nullptr) return;
    fluid_sfloader_set_callbacks(loader, OpenCutFile, ReadCutFile, SeekCutFile, TellCutFile, CloseCutFile);
    fluid_synth_add_sfloader(synth, loader);
}

void ForgetTheCut() {
    g_cut = SoundfontCut{};
    g_cut_path.clear();
}

// Runs on its own thread: the synthesiser is not used by anyone else until the state leaves Loading.
void ReadSoundfont(fluid_synth_t* synth, std::string path, std::function<MidiInstruments()> wanted) {
    ReadOnlyTheSongsInstruments(synth, path, wanted);
    const bool read = fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED;
    std::lock_guard<std::mutex> guard(g_lock);
    g_midi.soundfont = read ? SoundfontState::Ready : SoundfontState::Failed;
    if (!read) {
        std::fprintf(stderr, "korokoro: the soundfont %s could not be read; the music stays silent\n",
                     path.c_str());
        return;
    }
    if (g_midi.play_waiting) StartPlayer(g_midi.waiting);
}

}  // namespace

void MixAudio(int16_t* out, int frames) {
    std::lock_guard<std::mutex> guard(g_lock);
    // The sum is kept in 32 bits and brought to 16 by the limiter; the buffer is reused from call to call.
    g_mix.assign(static_cast<size_t>(frames) * 2, 0);
    MixVoices(g_mix.data(), frames);
    MixMidi(g_mix.data(), frames);
    MixStream(g_mix.data(), frames);
    g_limiter.Write(g_mix.data(), out, frames);
}

bool OpenAudio() {
    if (g_device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = DeviceCallback;
    g_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (g_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void CloseAudio() {
    if (g_device == 0) return;
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool IsPlayableFormat(const StreamFormat& format) {
    return (format.bits == 8 || format.bits == 16) && (format.channels == 1 || format.channels == 2) &&
           format.rate >= kMinStreamRate && format.rate <= kMaxStreamRate;
}

SoundClip* LoadSoundClip(const char* path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    WaveLayout layout;
    if (!file || ReadWaveLayout(file.get(), layout) != WaveCheck::Playable) return nullptr;
    const int64_t length = layout.data_size - layout.data_size % layout.block_align;
    // Converted to the device's rate and sample format, keeping its channels: a mono clip takes half the
    // memory and is spread over both sides as it is mixed.
    const auto channels = static_cast<Uint8>(layout.format.channels);
    SDL_AudioCVT convert{};
    const int built = SDL_BuildAudioCVT(&convert, layout.format.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, channels,
                                        layout.format.rate, AUDIO_S16SYS, channels, kAudioRate);
    // The converter counts its bytes in an int.
    const int64_t multiple = std::max(convert.len_mult, 1);
    if (built < 0 || length == 0 || length > INT_MAX / multiple) return nullptr;
    std::vector<Uint8> buffer(static_cast<size_t>(length * multiple));
    if (std::fseek(file.get(), static_cast<long>(layout.data_start), SEEK_SET) != 0 ||
        std::fread(buffer.data(), 1, static_cast<size_t>(length), file.get()) !=
            static_cast<size_t>(length)) {
        return nullptr;
    }
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&convert) != 0) return nullptr;
    const size_t bytes = built == 1 ? static_cast<size_t>(convert.len_cvt) : static_cast<size_t>(length);
    auto* clip = new SoundClip;
    clip->channels = channels;
    clip->samples.resize(bytes / 2 / channels * channels);
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * 2);
    return clip;
}

void FreeSoundClip(SoundClip* clip) {
    if (clip == nullptr) return;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        std::erase_if(g_voices, [clip](const Voice& voice) { return voice.clip == clip; });
    }
    delete clip;
}

void PlaySoundClip(const SoundClip* clip) {
    if (clip == nullptr || clip->samples.empty()) return;
    std::lock_guard<std::mutex> guard(g_lock);
    g_voices.push_back(Voice{clip, 0});
}

int PlayingVoices() {
    std::lock_guard<std::mutex> guard(g_lock);
    return static_cast<int>(g_voices.size());
}

bool StartMidiSynth(std::function<MidiInstruments()> instruments_wanted) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_midi.synth != nullptr) return true;
    const char* soundfont = FindSoundfont();
    if (soundfont == nullptr) return false;
    g_midi.settings = new_fluid_settings();
    fluid_settings_setnum(g_midi.settings, "synth.sample-rate", kAudioRate);
    // The player keeps time by the samples the mixer asks for, so music follows the output exactly.
    fluid_settings_setstr(g_midi.settings, "player.timing-source", "sample");
    // Only the instruments a song chooses have their samples in memory, not the whole soundfont's.
    fluid_settings_setint(g_midi.settings, "synth.dynamic-sample-loading", 1);
    g_midi.synth = new_fluid_synth(g_midi.settings);
    if (g_midi.synth == nullptr) {
        delete_fluid_settings(g_midi.settings);
        g_midi = MidiState{};
        return false;
    }
    g_midi.soundfont = SoundfontState::Loading;
    g_soundfont_reader =
        std::thread(ReadSoundfont, g_midi.synth, std::string(soundfont), std::move(instruments_wanted));
    return true;
}

void WaitForSoundfont() {
    if (g_soundfont_reader.joinable()) g_soundfont_reader.join();
}

void StopMidiSynth() {
    WaitForSoundfont();
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_midi.synth == nullptr) return;
    DropPlayer();
    delete_fluid_synth(g_midi.synth);
    delete_fluid_settings(g_midi.settings);
    g_midi = MidiState{};
    ForgetTheCut();
}

bool SynthReadsSong(const uint8_t* data, size_t size) {
    // A synthesiser of its own, without instruments: nothing sounds, and the mixer's is not touched.
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr) return false;
    fluid_settings_setnum(settings, "synth.sample-rate", kAudioRate);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    // It never sounds a note: room for one voice keeps it small (a megabyte and more less).
    fluid_settings_setint(settings, "synth.polyphony", 1);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = synth != nullptr ? new_fluid_player(synth) : nullptr;
    // The song's events go nowhere: a synthesiser without instruments would only warn about each.
    if (player != nullptr) fluid_player_set_playback_callback(player, IgnoreMidiEvent, nullptr);
    bool playing = false;
    // One block played reads the song: one that cannot be read is done already, and one whose tracks all
    // end at its start has no length in ticks.
    if (player != nullptr && fluid_player_add_mem(player, data, size) == FLUID_OK &&
        fluid_player_play(player) == FLUID_OK) {
        std::array<int16_t, 2 * 64> scratch{};
        fluid_synth_write_s16(synth, 64, scratch.data(), 0, 2, scratch.data(), 1, 2);
        playing = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING &&
                  fluid_player_get_total_ticks(player) > 0;
    }
    if (player != nullptr) delete_fluid_player(player);
    if (synth != nullptr) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return playing;
}

bool LoadMidiSong(const uint8_t* data, size_t size) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_midi.synth == nullptr) return false;
    DropPlayer();
    g_midi.song.assign(data, data + size);
    return true;
}

bool PlayLoadedMidi(bool repeat, double gain_db) {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_midi.synth == nullptr || g_midi.song.empty() || g_midi.soundfont == SoundfontState::Failed) return false;
    const PlayRequest request{repeat, gain_db};
    if (g_midi.soundfont == SoundfontState::Ready) return StartPlayer(request);
    DropPlayer();
    g_midi.play_waiting = true;
    g_midi.waiting = request;
    return true;
}

void StopMidiMusic() {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_midi.synth != nullptr) DropPlayer();
}

bool CreateStreamBuffer(int size_bytes, const StreamFormat& format) {
    if (size_bytes <= 0 || !IsPlayableFormat(format)) return false;
    std::lock_guard<std::mutex> guard(g_lock);
    StreamState& s = g_stream;
    s = StreamState{};
    s.format = format;
    s.frame_bytes = FrameBytes(format);
    s.frames = size_bytes / s.frame_bytes;
    if (s.frames == 0) return false;
    s.ring.assign(static_cast<size_t>(size_bytes), format.bits == 8 ? 128 : 0);
    s.middle_frame = size_bytes / 2 / s.frame_bytes;
    std::lock_guard<std::mutex> events(g_event_lock);
    g_events.fill(false);
    return true;
}

void ReleaseStreamBuffer() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_stream = StreamState{};
}

bool PlayStreamBuffer() {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        if (g_stream.frames == 0) return false;
        g_stream.position = 0;
        g_stream.playing = true;
    }
    Signal(StreamEvent::ReachedStart);  // the play position stands at the start now
    return true;
}

void StopStreamBuffer() {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_stream.playing = false;
    }
    Signal(StreamEvent::Stopped);
}

bool WriteStreamBuffer(int offset, const uint8_t* data, int length) {
    std::lock_guard<std::mutex> guard(g_lock);
    const size_t size = g_stream.ring.size();
    if (size == 0 || offset < 0 || length < 0) return false;
    for (int i = 0; i < length; ++i) g_stream.ring[(static_cast<size_t>(offset) + i) % size] = data[i];
    return true;
}

bool ReadStreamBuffer(int offset, uint8_t* data, int length) {
    std::lock_guard<std::mutex> guard(g_lock);
    const size_t size = g_stream.ring.size();
    if (size == 0 || offset < 0 || length < 0) return false;
    for (int i = 0; i < length; ++i) data[i] = g_stream.ring[(static_cast<size_t>(offset) + i) % size];
    return true;
}

StreamEvent WaitStreamEvent() {
    std::unique_lock<std::mutex> guard(g_event_lock);
    g_event_signal.wait(guard, [] { return g_events[0] || g_events[1] || g_events[2]; });
    // The first signalled one wins, as a wait on several events reports it.
    for (size_t i = 0; i < g_events.size(); ++i) {
        if (g_events[i]) {
            g_events[i] = false;
            return static_cast<StreamEvent>(i);
        }
    }
    return StreamEvent::Stopped;
}
