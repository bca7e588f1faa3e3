#include "game/sound/music.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "game/platform/audio.h"
#include "game/platform/message_box.h"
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

bool g_stream_ready = false;

// The open stream. Set up completely by the main thread before the worker starts, and changed again only
// after the worker has ended.
struct Stream {
    std::FILE* file = nullptr;
    long data_start = 0;
    long data_end = 0;
    long read_position = 0;
    uint32_t bytes_per_second = 0;
    uint16_t block_align = 0;
    int buffer_size = 0;
    bool more_data = false;
    std::thread worker;
};
Stream g_stream;

const MusicRow* Row(int32_t music) {
    return music >= 0 && music < kMusicCount ? &kMusicTable[music] : nullptr;
}

uint32_t ReadLe(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// Finds the format and the sample data of a RIFF WAVE file and makes the stream buffer for it.
bool PrepareStreamBuffer() {
    std::FILE* file = g_stream.file;
    uint8_t header[12];
    if (std::fseek(file, 0, SEEK_END) != 0) return false;
    const long file_size = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(header, 1, 12, file) != 12 ||
        std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        return false;
    }
    std::vector<uint8_t> fmt;
    long position = 12;
    while (position + 8 <= file_size) {
        uint8_t chunk[8];
        if (std::fseek(file, position, SEEK_SET) != 0 || std::fread(chunk, 1, 8, file) != 8) return false;
        const long size = static_cast<long>(ReadLe(chunk + 4, 4));
        const long body = position + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && fmt.empty()) {
            if (size < 16 || size > 4096) return false;
            fmt.resize(static_cast<size_t>(size));
            if (std::fread(fmt.data(), 1, fmt.size(), file) != fmt.size()) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !fmt.empty()) {
            g_stream.data_start = body;
            g_stream.data_end = std::min(file_size, body + size);  // a header that claims more than is there
            break;
        }
        position = body + size + (size & 1);
    }
    if (fmt.empty() || g_stream.data_end <= g_stream.data_start) return false;

    const uint32_t tag = ReadLe(&fmt[0], 2), channels = ReadLe(&fmt[2], 2), rate = ReadLe(&fmt[4], 4);
    const uint32_t block_align = ReadLe(&fmt[12], 2), bits = ReadLe(&fmt[14], 2);
    g_stream.block_align = static_cast<uint16_t>(block_align);
    g_stream.bytes_per_second = block_align * rate;
    const uint64_t buffer_size = 3ull * g_stream.bytes_per_second;
    const StreamFormat format{static_cast<int>(channels), static_cast<int>(rate), static_cast<int>(bits)};
    const bool playable =
        tag == 1 && block_align == channels * bits / 8 && buffer_size > 0 && buffer_size <= 64u * 1024 * 1024;
    if (!playable || !CreateStreamBuffer(static_cast<int>(buffer_size), format)) {
        ShowMessageBox("バッファ作成に失敗しました", "エラー");
        return false;
    }
    g_stream.buffer_size = static_cast<int>(buffer_size);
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
                auto loop_bytes = static_cast<long>(g_stream.bytes_per_second * row->loop_point);
                if (g_stream.block_align > 0) loop_bytes -= loop_bytes % g_stream.block_align;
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
        ShowMessageBox("ファイルロードに失敗したなりー", "ERROR");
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

void StartMidi(const MusicRow& row) {
    if (!g_sound_ready) return;
    char path[64];
    std::snprintf(path, sizeof path, "bgm/%s", row.file);
    if (!LoadMidiFile(path)) return;  // a missing or unreadable file is simply silent
    if (!PlayLoadedMidi(row.repeats, kMidiGainDb)) ShowMessageBox("ループ定義失敗", "INFO");
}

}  // namespace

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
