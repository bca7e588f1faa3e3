/*
 * Assembles a whole RIFF sfbk file in memory: sample data and sample headers first, then preset
 * headers with their bags, modulators and generators, then instruments built the same way, each
 * record list closed by a terminal record. The INFO, sdta and pdta lists are then wrapped in one
 * RIFF chunk. A bag records how many generators and modulators were written before it, so each bag
 * must be opened before its own records are appended. Presets name instruments by index, and
 * instrument i always plays sample i.
 */
#pragma once
// Small SoundFont 2 files written from a list of presets, for tests and fuzzing seeds: one looped sine
// sample per instrument (each its own pitch), one zone per instrument, presets layering instruments.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace soundfont_builder {

// Each instruments entry becomes one preset zone, in order; the indices are written as given, with
// no check against the instrument count passed to BuildSoundfont.
struct PresetSpec {
    std::string name;
    uint16_t bank;
    uint16_t program;
    std::vector<uint16_t> instruments;
    bool global_zone = false;  // a first zone without an instrument, 10 dB quieter
    bool modulator = false;    // velocity to attenuation on its first instrument zone
};

// Little-endian; only the low 16 bits of value are kept.
inline void Le16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void Le32(std::vector<uint8_t>& out, uint32_t value) {
    Le16(out, value & 0xFFFF);
    Le16(out, value >> 16);
}
// A fixed 20-byte name field: at most 19 characters are copied and the rest is zero, so the name
// always ends in a NUL.
inline void Name(std::vector<uint8_t>& out, const std::string& name) {
    char field[20] = {};
    std::strncpy(field, name.c_str(), sizeof field - 1);
    out.insert(out.end(), field, field + sizeof field);
}
// Four-character id, little-endian body size, the body and a zero pad byte when the size is odd;
// the written size leaves the pad out.
inline std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> chunk(id, id + 4);
    Le32(chunk, static_cast<uint32_t>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) chunk.push_back(0);
    return chunk;
}
// A LIST chunk whose body begins with the four-character list type.
inline std::vector<uint8_t> List(const char* type, const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body(type, type + 4);
    for (const auto& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
    return Chunk("LIST", body);
}

constexpr uint32_t kSamplePad = 46;  // zero frames after each sample, as the format asks

// The soundfont: one sample of `sample_frames` per instrument, looped over its middle half.
inline std::vector<uint8_t> BuildSoundfont(const std::vector<PresetSpec>& presets, uint16_t instruments,
                                           uint32_t sample_frames = 4000) {
    std::vector<uint8_t> samples, shdr;
    for (uint16_t i = 0; i < instruments; ++i) {
        // Offset in frames into the shared sample data; each sample is followed by its pad frames,
        // so with 4000 frames sample 1 starts at 4046.
        const uint32_t start = i * (sample_frames + kSamplePad);
        for (uint32_t f = 0; f < sample_frames + kSamplePad; ++f) {
            // Sample i is a sine at 220 × (i + 1) Hz for a 44100 Hz rate with amplitude 12000,
            // within 16 bits; the pad frames are zero.
            const double value =
                f < sample_frames ? 12000 * std::sin(f * 2 * M_PI * 220 * (i + 1) / 44100) : 0;
            Le16(samples, static_cast<uint16_t>(static_cast<int16_t>(value)));
        }
        Name(shdr, "sample " + std::to_string(i));
        // Start, end, loop start, loop end, then the sample rate; with 4000 frames sample 1 loops
        // from frame 5046 to 7046.
        for (uint32_t v : {start, start + sample_frames, start + sample_frames / 4,
                           start + sample_frames * 3 / 4, 44100u}) {
            Le32(shdr, v);
        }
        // Then original pitch 60, zero correction, a zero sample link and the type, making each
        // record 46 bytes.
        shdr.insert(shdr.end(), {60, 0});
        Le16(shdr, 0);
        Le16(shdr, 1);  // mono
    }
    // The terminal sample header: its name and 26 zero bytes make one more 46-byte record.
    Name(shdr, "EOS");
    shdr.resize(shdr.size() + 26, 0);

    std::vector<uint8_t> phdr, pbag, pmod, pgen, inst, ibag, imod, igen;
    uint16_t bags = 0, gens = 0, mods = 0;
    // Opens a bag at the current generator and modulator counts, so whatever is appended after it
    // belongs to it.
    const auto bag = [&](std::vector<uint8_t>& to) {
        Le16(to, gens);
        Le16(to, mods);
        ++bags;
    };
    for (const PresetSpec& preset : presets) {
        Name(phdr, preset.name);
        Le16(phdr, preset.program);
        Le16(phdr, preset.bank);
        // Index of this preset's first bag; the 12 zero bytes that follow fill the remaining
        // header fields.
        Le16(phdr, bags);
        for (int i = 0; i < 3; ++i) Le32(phdr, 0);
        if (preset.global_zone) {
            bag(pbag);
            Le16(pgen, 48);  // initial attenuation, in centibels
            Le16(pgen, 100);
            ++gens;
        }
        for (size_t z = 0; z < preset.instruments.size(); ++z) {
            bag(pbag);
            if (preset.modulator && z == 0) {
                for (uint32_t v : {2u, 48u, 200u, 0u, 0u}) Le16(pmod, v);  // velocity → attenuation
                ++mods;
            }
            Le16(pgen, 41);  // instrument
            Le16(pgen, preset.instruments[z]);
            ++gens;
        }
    }
    // The terminal preset header points at the total bag count, and the terminal bag after it
    // records the total generators and modulators, closing the last preset's zones. For one preset
    // with a global zone and two instruments, bags 0 to 2 start at generators 0, 1 and 2 and the
    // terminal bag at 3.
    Name(phdr, "EOP");
    Le16(phdr, 0);
    Le16(phdr, 0);
    Le16(phdr, bags);
    for (int i = 0; i < 3; ++i) Le32(phdr, 0);
    bag(pbag);
    // A zeroed terminal modulator (10 bytes) and generator (4 bytes) close the preset lists.
    pmod.resize(pmod.size() + 10, 0);
    pgen.resize(pgen.size() + 4, 0);

    // Instrument bags, generators and modulators are counted from zero again.
    bags = gens = mods = 0;
    for (uint16_t i = 0; i < instruments; ++i) {
        Name(inst, "instrument " + std::to_string(i));
        Le16(inst, bags);
        bag(ibag);
        for (uint32_t v : {54u, 1u, 53u, uint32_t{i}}) Le16(igen, v);  // looped, then its sample
        // Two generators per instrument bag and no modulators.
        gens += 2;
    }
    Name(inst, "EOI");
    Le16(inst, bags);
    bag(ibag);
    // With no instrument modulators, only the zeroed terminal record is written.
    imod.resize(10, 0);
    igen.resize(igen.size() + 4, 0);

    std::vector<uint8_t> version, engine = {'E', 'M', 'U', '8', '0', '0', '0', 0};
    // The file version as major 2, minor 1.
    Le16(version, 2);
    Le16(version, 1);
    std::vector<uint8_t> body = {'s', 'f', 'b', 'k'};
    // The INAM string carries an extra zero so its size stays even, and the pdta chunks follow one
    // fixed order.
    for (const auto& list : {List("INFO", {Chunk("ifil", version), Chunk("isng", engine),
                                           Chunk("INAM", {'t', 'e', 's', 't', 0, 0})}),
                             List("sdta", {Chunk("smpl", samples)}),
                             List("pdta", {Chunk("phdr", phdr), Chunk("pbag", pbag), Chunk("pmod", pmod),
                                           Chunk("pgen", pgen), Chunk("inst", inst), Chunk("ibag", ibag),
                                           Chunk("imod", imod), Chunk("igen", igen), Chunk("shdr", shdr)})}) {
        body.insert(body.end(), list.begin(), list.end());
    }
    // The form type sfbk leads the RIFF body.
    return Chunk("RIFF", body);
}

}  // namespace soundfont_builder
