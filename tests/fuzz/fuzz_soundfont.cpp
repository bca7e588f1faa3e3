// Cutting a soundfont down to some presets, on arbitrary bytes. A cut must read back whole, say its own
// size in its RIFF header, and cut again to the very same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/platform/soundfont_cut.h"

namespace {

// The cut of `bytes`, empty when it cannot be cut.
std::vector<uint8_t> Cut(const uint8_t* bytes, size_t size, const MidiInstruments& wanted) {
    std::vector<uint8_t> copy(bytes, bytes + size);
    std::FILE* file = size > 0 ? fmemopen(copy.data(), copy.size(), "rb") : nullptr;
    if (file == nullptr) return {};
    SoundfontCut cut;
    std::vector<uint8_t> out;
    if (CutSoundfont(file, wanted, cut)) {
        uint64_t pieces = 0;
        for (const SoundfontCut::Piece& piece : cut.pieces) pieces += piece.length;
        if (pieces != cut.size || cut.size < 12) std::abort();
        out.resize(cut.size);
        if (!ReadSoundfontCut(cut, file, 0, out.data(), out.size())) std::abort();
        uint32_t riff_size = 0;
        for (int i = 0; i < 4; ++i) riff_size |= static_cast<uint32_t>(out[4 + i]) << (8 * i);
        if (std::memcmp(out.data(), "RIFF", 4) != 0 || riff_size != cut.size - 8) std::abort();
    } else if (!cut.pieces.empty() || cut.size != 0) {
        std::abort();
    }
    std::fclose(file);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MidiInstruments wanted;
    wanted.melodic.set(33);
    wanted.drums.set(0);
    const std::vector<uint8_t> once = Cut(data, size, wanted);
    if (!once.empty() && Cut(once.data(), once.size(), wanted) != once) std::abort();
    return 0;
}
