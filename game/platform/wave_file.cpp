/*
 * Walks the RIFF chunk list of an open WAVE file, seeking from one chunk header to the next, to
 * find the first fmt chunk and the first data chunk after it. The fmt fields are then checked
 * against what the mixer plays. Only offsets and the format go into WaveLayout, and the file
 * position is left wherever the last read ended.
 */
#include "game/platform/wave_file.h"

#include <algorithm>
#include <cstring>

#include "game/platform/little_endian.h"

namespace {

constexpr uint16_t kPcmTag = 1;

}  // namespace

WaveCheck ReadWaveLayout(std::FILE* file, WaveLayout& layout) {
    layout = WaveLayout{};
    uint8_t header[12];
    if (std::fseek(file, 0, SEEK_END) != 0) return WaveCheck::NotWave;
    const int64_t file_size = std::ftell(file);
    if (file_size < 0 || std::fseek(file, 0, SEEK_SET) != 0 || std::fread(header, 1, 12, file) != 12 ||
        std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
        return WaveCheck::NotWave;
    }
    uint8_t fmt[16];
    bool have_fmt = false;
    int64_t position = 12;
    // Each chunk is an 8-byte header (four-letter id, little-endian size) and a body padded to an
    // even length, which is why the step adds (size & 1). A 5-byte chunk at 12 moves the scan to
    // 12 + 8 + 5 + 1 = 26.
    while (position + 8 <= file_size) {
        uint8_t chunk[8];
        if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0 ||
            std::fread(chunk, 1, 8, file) != 8) {
            return WaveCheck::NotWave;
        }
        const int64_t size = ReadLe32(chunk + 4);
        const int64_t body = position + 8;
        // A data chunk met before fmt is stepped over like any unknown chunk.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !have_fmt) {
            // The whole chunk must be there; only its common part is used.
            if (size < 16 || body + size > file_size || std::fread(fmt, 1, 16, file) != 16) {
                return WaveCheck::NotWave;
            }
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && have_fmt) {
            layout.data_start = body;
            layout.data_size =
                std::min(file_size, body + size) - body;  // a header may claim more than is there
            break;
        }
        position = body + size + (size & 1);
    }
    // data_size stays 0 when no data chunk followed fmt or when that chunk is empty.
    if (!have_fmt || layout.data_size <= 0) return WaveCheck::NotWave;

    // Every field is checked before anything is sized from it.
    const uint32_t tag = ReadLe16(fmt), channels = ReadLe16(fmt + 2), rate = ReadLe32(fmt + 4);
    const uint32_t block_align = ReadLe16(fmt + 12), bits = ReadLe16(fmt + 14);
    if (tag != kPcmTag || rate > static_cast<uint32_t>(kMaxStreamRate)) return WaveCheck::UnplayableFormat;
    layout.format = StreamFormat{static_cast<int>(channels), static_cast<int>(rate), static_cast<int>(bits)};
    layout.block_align = static_cast<int>(block_align);
    if (!IsPlayableFormat(layout.format) || layout.block_align != FrameBytes(layout.format)) {
        return WaveCheck::UnplayableFormat;
    }
    return WaveCheck::Playable;
}
