#include "game/sound/music.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "game/data/language.h"
#include "game/platform/audio.h"
#include "game/platform/message_box.h"
#include "game/platform/wave_file.h"
#include "game/sound/midi_song.h"
#include "game/sound/sound_effects.h"

int32_t g_current_music = kNoMusic;

namespace {

struct MusicRow {
    bool repeats;
    double loop_point;  // seconds into the sample data (WAV rows that repeat)
    bool midi;
    const char* file;
};

constexpr MusicRow kMusicTable[kMusicCount] = {
    {true, 0, true, "PSMAT503.mid"},      {true, 0, true, "penpengusa2.mid"},
    {true, 0, true, "PSMAT041.MID"},      {true, 0, true, "PSMAT069.mid"},
    {true, 0, true, "PSMAT501.mid"},      {true, 0, true, "PSML017.mid"},
    {true, 0, true, "PSMAT502.mid"},      {false, 0, true, "PSMAT001.MID"},
    {true, 34.57, false, "bgm6.wav"},     {false, 0, false, "g_over_a.wav"},
    {false, 0, false, "g_over_b.wav"},    {true, 0, false, "bgm7.wav"},
    {false, 0, false, "morning_ray.wav"}, {false, 0, false, "win_a.wav"},
    {false, 0, false, "win_b.wav"},       {false, 0, false, "win_b.wav"},
    {false, 0, false, "win_b.wav"},       {false, 0, false, "win_b.wav"},
    {false, 0, false, "win_b.wav"},
};

constexpr double kMidiGainDb = 5.0;  // MIDI music plays 5 dB above normal volume
// The synthesiser's normal volume (its default gain) lies far below the effects and the streamed music,
// which the mixer adds at full scale: this much more puts the MIDI pieces, as they are written, at about
// -20 dBFS RMS beside them.
constexpr double kSynthLevelDb = 8.0;
constexpr const char* kLoadFailedTitle = "ERROR";

const char* LoadFailedText() {
    return InLanguage("ファイルロードに失敗したなりー", "The file could not be loaded!");
}

bool g_stream_ready = false;

// The open stream. Set up completely by the main thread before the worker starts, and changed again only
// after the worker has ended.
struct Stream {
    std::FILE* file = nullptr;
    long data_start = 0;
    long data_end = 0;
    long read_position = 0;
    int64_t bytes_per_second = 0;
    int block_align = 0;
    int buffer_size = 0;
    bool more_data = false;
    std::thread worker;
};
Stream g_stream;

const MusicRow* Row(int32_t music) {
    return music >= 0 && music < kMusicCount ? &kMusicTable[music] : nullptr;
}

// Finds the format and the sample data of the open RIFF WAVE file and makes the stream buffer for it. A
// file that is no WAVE file is silent; one whose format cannot be played counts as one that cannot be opened.
bool PrepareStreamBuffer() {
    WaveLayout layout;
    const WaveCheck check = ReadWaveLayout(g_stream.file, layout);
    if (check == WaveCheck::UnplayableFormat) ShowMessageBox(LoadFailedText(), kLoadFailedTitle);
    if (check != WaveCheck::Playable) return false;
    g_stream.data_start = static_cast<long>(layout.data_start);
    g_stream.data_end = static_cast<long>(layout.data_start + layout.data_size);
    g_stream.block_align = layout.block_align;
    g_stream.bytes_per_second = static_cast<int64_t>(layout.block_align) * layout.format.rate;
    // Three seconds of a playable format fit an int with room to spare.
    const auto buffer_size = static_cast<int>(3 * g_stream.bytes_per_second);
    if (!CreateStreamBuffer(buffer_size, layout.format)) {
        ShowMessageBox(InLanguage("バッファ作成に失敗しました", "The sound buffer could not be made"),
                       InLanguage("エラー", "Error"));
        return false;
    }
    g_stream.buffer_size = buffer_size;
    return true;
}

// Reads up to `count` bytes of sample data from the read position.
size_t ReadSamples(uint8_t* into, size_t count) {
    const long available = g_stream.data_end - g_stream.read_position;
    const size_t wanted = std::min(count, static_cast<size_t>(std::max(available, 0L)));
    if (wanted == 0 || std::fseek(g_stream.file, g_stream.read_position, SEEK_SET) != 0) return 0;
    const size_t got = std::fread(into, 1, wanted, g_stream.file);
    g_stream.read_position += static_cast<long>(got);
    return got;
}

// Fills one half of the stream buffer from the file: at the end of the sample data a repeating piece
// goes on from its loop point, any other piece goes on in silence.
bool Refill(int offset, int length) {
    if (g_stream.file == nullptr) return false;
    std::vector<uint8_t> block(static_cast<size_t>(length), 0);
    if (g_stream.more_data) {
        size_t got = ReadSamples(block.data(), block.size());
        if (got < block.size()) {
            const MusicRow* row = Row(g_current_music);
            if (row != nullptr && row->repeats) {
                // The loop point falls on a whole sample frame, so the channels stay in their places.
                auto loop_bytes =
                    static_cast<long>(static_cast<double>(g_stream.bytes_per_second) * row->loop_point);
                loop_bytes -= loop_bytes % g_stream.block_align;
                const long loop_start = std::min(g_stream.data_start + loop_bytes, g_stream.data_end);
                // A loop shorter than the gap is read as often as it takes to fill it.
                while (got < block.size()) {
                    g_stream.read_position = loop_start;
                    const size_t more = ReadSamples(block.data() + got, block.size() - got);
                    if (more == 0) return false;  // this half keeps what it had
                    got += more;
                }
            } else {
                g_stream.more_data = false;
            }
        }
    }
    return WriteStreamBuffer(offset, block.data(), length);
}

void Worker() {
    // The halves meet on a whole sample frame: when three seconds are an odd number of frames, the second
    // half is one frame longer than the first.
    const int middle = g_stream.buffer_size / 2 - g_stream.buffer_size / 2 % g_stream.block_align;
    Refill(0, middle);
    for (;;) {
        const StreamEvent event = WaitStreamEvent();
        if (event == StreamEvent::Stopped) return;
        if (event == StreamEvent::ReachedStart) {
            Refill(middle, g_stream.buffer_size - middle);
        } else {
            Refill(0, middle);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void StartStream(const MusicRow& row) {
    if (!g_stream_ready) return;
    StopMusicStream();
    g_stream.more_data = true;
    char path[64];
    std::snprintf(path, sizeof path, "bgm/%s", row.file);
    g_stream.file = std::fopen(path, "rb");
    if (g_stream.file == nullptr) {
        ShowMessageBox(LoadFailedText(), kLoadFailedTitle);
        return;
    }
    if (!PrepareStreamBuffer()) {
        std::fclose(g_stream.file);
        g_stream.file = nullptr;
        return;
    }
    g_stream.read_position = g_stream.data_start;
    if (!PlayStreamBuffer()) return;
    g_stream.worker = std::thread(Worker);
}

// Songs found readable once: the same bytes need no second check (it builds a whole synthesiser).
std::vector<std::vector<uint8_t>> g_readable_songs;

// A song that does not parse, has no events or takes no time counts as a file that cannot be loaded.
bool ReadableSong(const std::vector<uint8_t>& song) {
    if (std::find(g_readable_songs.begin(), g_readable_songs.end(), song) != g_readable_songs.end()) return true;
    if (!IsPlayableMidiSong(CheckMidiSong(song.data(), song.size())) || !SynthReadsSong(song.data(), song.size())) {
        return false;
    }
    g_readable_songs.push_back(song);
    return true;
}

enum class SongFile { Missing, Read, Unreadable };

SongFile ReadSongFile(const MusicRow& row, std::vector<uint8_t>& song) {
    char path[64];
    std::snprintf(path, sizeof path, "bgm/%s", row.file);
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return SongFile::Missing;
    // Read in pieces: a song is a few kilobytes, and a buffer of the largest allowed size would be cleared
    // at every change of music.
    song.clear();
    std::array<uint8_t, 16384> piece{};
    for (size_t got; song.size() <= kMaxMidiFileBytes && (got = std::fread(piece.data(), 1, piece.size(), file)) > 0;) {
        song.insert(song.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got));
    }
    const bool read_whole = std::ferror(file) == 0 && song.size() <= kMaxMidiFileBytes;
    std::fclose(file);
    return read_whole ? SongFile::Read : SongFile::Unreadable;
}

void StartMidi(const MusicRow& row) {
    if (!g_sound_ready) return;
    std::vector<uint8_t> song;
    const SongFile read = ReadSongFile(row, song);
    if (read == SongFile::Missing) return;  // a missing file is simply silent
    if (read == SongFile::Unreadable || !ReadableSong(song)) {
        ShowMessageBox(LoadFailedText(), kLoadFailedTitle);
        return;
    }
    if (!LoadMidiSong(song.data(), song.size())) return;  // no synthesiser: no MIDI music
    if (!PlayLoadedMidi(row.repeats, kMidiGainDb + kSynthLevelDb))
        ShowMessageBox(InLanguage("ループ定義失敗", "The music's loop could not be set"), "INFO");
}

}  // namespace

const char* MusicFileName(int32_t music) {
    const MusicRow* row = Row(music);
    return row != nullptr ? row->file : "";
}

bool MusicRepeats(int32_t music) {
    const MusicRow* row = Row(music);
    return row != nullptr && row->repeats;
}

MidiInstruments InstrumentsOfTheSongs() {
    MidiInstruments instruments;
    std::vector<uint8_t> song;
    for (const MusicRow& row : kMusicTable) {
        if (row.midi && ReadSongFile(row, song) == SongFile::Read)
            instruments |= CheckMidiSong(song.data(), song.size()).instruments;
    }
    return instruments;
}

bool StartDirectSound() {
    g_stream_ready = OpenAudio();
    return g_stream_ready;
}

void PlayMusic(int32_t music) {
    if (music == g_current_music) return;
    StopMusic();
    const MusicRow* row = Row(music);
    if (row == nullptr) return;
    g_current_music = music;  // set first: a start that fails still counts as the current music
    if (row->midi) {
        StartMidi(*row);
    } else {
        StartStream(*row);
    }
}

void StopMusic() {
    const MusicRow* row = Row(g_current_music);
    if (row == nullptr) return;
    if (row->midi) {
        StopMidiMusic();
    } else {
        StopMusicStream();
    }
    g_current_music = kNoMusic;
}

void StopMusicStream() {
    StopStreamBuffer();
    if (g_stream.worker.joinable()) g_stream.worker.join();
    ReleaseStreamBuffer();
    if (g_stream.file != nullptr) std::fclose(g_stream.file);
    g_stream.file = nullptr;
}

bool StreamHasMoreData() {
    return g_stream.more_data;
}
