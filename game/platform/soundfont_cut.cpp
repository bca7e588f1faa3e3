/*
 * Checks that the file is a RIFF sfbk soundfont and finds its single LIST pdta chunk. It reads
 * that chunk, within a size cap, and rebuilds it: the wanted presets are kept, the instruments
 * they use are renumbered in order of first use, and every sample header is kept. The cut file is
 * then described as pieces: a made RIFF header, the original bytes before the list, the made list,
 * and the original bytes after it. ReadSoundfontCut serves reads by walking those pieces, so it
 * needs a successful CutSoundfont and the same original file.
 */
#include "game/platform/soundfont_cut.h"

#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "game/platform/little_endian.h"

namespace {

// A preset data list larger than this is no General MIDI set the game plays through.
constexpr uint64_t kMaxPresetData = 64ull << 20;

constexpr uint16_t kInstrumentGenerator = 41;
constexpr uint16_t kFirstDrumBank = 128;

// Seeks to an absolute offset on every call, so callers never track the file position; a short
// read counts as failure.
bool ReadAt(std::FILE* file, uint64_t offset, uint8_t* out, size_t count) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
           std::fread(out, 1, count, file) == count;
}

void PutLe16(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void AppendLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// One table of the preset data: fixed-size records, the last a terminal one.
struct Table {
    // Points into the list vector the tables were read from, so it stays valid only while that
    // vector lives.
    const uint8_t* data = nullptr;
    size_t record = 0;
    // Records including the terminal one.
    size_t count = 0;

    // No bounds check here; callers compare indexes with count first.
    const uint8_t* At(size_t index) const { return data + index * record; }
    uint16_t Le16(size_t index, size_t offset) const { return ReadLe16(At(index) + offset); }
};

// The tables in the order the format lays them out, and the sizes of their records.
constexpr std::array<std::string_view, 9> kTableIds = {"phdr", "pbag", "pmod", "pgen", "inst",
                                                       "ibag", "imod", "igen", "shdr"};
constexpr std::array<size_t, 9> kRecordSizes = {38, 4, 10, 4, 22, 4, 10, 4, 46};
// The order matters to NewTables: a header table plus 1 is its bags, plus 2 its modulators, plus 3
// its generators.
enum TableIndex : size_t { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr };

// Walks the list's sub-chunks, skipping unknown ids and padding odd sizes. Each known table must
// appear once, with a nonzero size that is a multiple of its record size. For example, a 40-byte
// pbag gives 10 records. Any table missing fails the read.
bool ReadTables(const std::vector<uint8_t>& list, std::array<Table, 9>& tables) {
    size_t at = 4;  // after the list's type
    while (at + 8 <= list.size()) {
        const std::string_view id(reinterpret_cast<const char*>(&list[at]), 4);
        const uint32_t size = ReadLe32(&list[at + 4]);
        at += 8;
        // Compared with what remains rather than computing at + size, which could overflow.
        if (size > list.size() - at) return false;
        for (size_t i = 0; i < kTableIds.size(); ++i) {
            if (id != kTableIds[i]) continue;
            // A repeated table fails, because its data pointer is already set.
            if (tables[i].data != nullptr || size % kRecordSizes[i] != 0 || size == 0) return false;
            tables[i] = Table{&list[at], kRecordSizes[i], size / kRecordSizes[i]};
        }
        at += size + (size & 1);
    }
    return std::all_of(tables.begin(), tables.end(),
                       [](const Table& table) { return table.data != nullptr; });
}

// The zones of entry `index` of a header table (presets or instruments), whose bag index is at `bag_at`:
// each bag's generators and modulators, as ranges checked against their tables.
struct Zone {
    size_t bag;
    size_t generators_from, generators_to;
    size_t modulators_from, modulators_to;
};
bool ZonesOf(const Table& headers, size_t bag_at, size_t index, const Table& bags, const Table& generators,
             const Table& modulators, std::vector<Zone>& zones) {
    zones.clear();
    // Reads entry index + 1 as well, so index must be below count - 1. The preset loop bound and
    // the check before instruments are renumbered ensure this.
    const size_t first = headers.Le16(index, bag_at);
    const size_t end = headers.Le16(index + 1, bag_at);
    // end itself is read as a bag (its ranges close the last zone), so it must be a real index.
    if (first > end || end >= bags.count) return false;
    for (size_t bag = first; bag < end; ++bag) {
        // Each zone's ranges run from its bag's indexes to the next bag's. For preset bags 3 to 5,
        // the zones are bags 3 and 4, and bag 4's ranges end where bag 5's begin.
        const Zone zone{bag, bags.Le16(bag, 0), bags.Le16(bag + 1, 0), bags.Le16(bag, 2),
                        bags.Le16(bag + 1, 2)};
        // Requiring to < count keeps each table's terminal record out of every range.
        if (zone.generators_from > zone.generators_to || zone.generators_to >= generators.count ||
            zone.modulators_from > zone.modulators_to || zone.modulators_to >= modulators.count) {
            return false;
        }
        zones.push_back(zone);
    }
    return true;
}

// The new tables, filled one kept preset or instrument at a time. A header table's bags, modulators and
// generators follow it in the table order.
struct NewTables {
    // One byte vector per table, in kTableIds order.
    std::array<std::vector<uint8_t>, 9> bytes;

    size_t Count(size_t table) const { return bytes[table].size() / kRecordSizes[table]; }
    void Append(size_t table, const uint8_t* record) {
        bytes[table].insert(bytes[table].end(), record, record + kRecordSizes[table]);
    }
    // A bag pointing at the next generator and modulator.
    void AppendBag(size_t bag_table) {
        // The new bag holds the current counts, which are exactly where the generators and
        // modulators appended after it will land.
        const size_t generators = Count(bag_table + 2);
        const size_t modulators = Count(bag_table + 1);
        const std::array<uint8_t, 4> bag{
            static_cast<uint8_t>(generators), static_cast<uint8_t>(generators >> 8),
            static_cast<uint8_t>(modulators), static_cast<uint8_t>(modulators >> 8)};
        Append(bag_table, bag.data());
    }
    // A header record (preset or instrument) pointing at the next bag, then its zones. Returns where its
    // generators start.
    size_t AppendEntry(size_t header_table, const uint8_t* header, size_t bag_at,
                       const std::vector<Zone>& zones, const std::array<Table, 9>& old) {
        const size_t bag_table = header_table + 1;
        Append(header_table, header);
        // Overwrites the copied header's bag index with the new bag count, so it points at the bag
        // appended next.
        PutLe16(bytes[header_table], bytes[header_table].size() - kRecordSizes[header_table] + bag_at,
                static_cast<uint16_t>(Count(bag_table)));
        // Returned so that the caller can rewrite the instrument numbers in just this entry's
        // generators.
        const size_t generators_start = Count(bag_table + 2);
        for (const Zone& zone : zones) {
            AppendBag(bag_table);
            for (size_t g = zone.generators_from; g < zone.generators_to; ++g) {
                Append(bag_table + 2, old[bag_table + 2].At(g));
            }
            for (size_t m = zone.modulators_from; m < zone.modulators_to; ++m) {
                Append(bag_table + 1, old[bag_table + 1].At(m));
            }
        }
        return generators_start;
    }
    // Ends a header table, its bags, modulators and generators with the original's terminal records.
    void Close(size_t header_table, size_t bag_at, const std::array<Table, 9>& old) {
        // The terminal header goes through AppendEntry with no zones, so its bag index is the
        // final bag count. A terminal bag then points past the last generator and modulator,
        // followed by the original terminal modulator and generator.
        const auto last = [&old](size_t table) { return old[table].At(old[table].count - 1); };
        AppendEntry(header_table, last(header_table), bag_at, {}, old);
        AppendBag(header_table + 1);
        Append(header_table + 2, last(header_table + 2));
        Append(header_table + 3, last(header_table + 3));
    }
};

constexpr size_t kPresetBagAt = 24;
constexpr size_t kInstrumentBagAt = 20;

bool Wanted(const MidiInstruments& wanted, const Table& presets, size_t index) {
    // A preset header holds its program at byte 20 and its bank at byte 22.
    const uint16_t program = presets.Le16(index, 20);
    const uint16_t bank = presets.Le16(index, 22);
    if (program >= 128) return false;
    // Program 0 is kept in every bank. For example, bank 128 program 5 is kept only when drums[5]
    // is set, and bank 0 program 5 only when melodic[5] is set.
    return program == 0 || (bank < kFirstDrumBank ? wanted.melodic[program] : wanted.drums[program]);
}

// The preset data list of the cut file, or false when the original's does not hold together.
bool CutPresetData(const std::vector<uint8_t>& list, const MidiInstruments& wanted,
                   std::vector<uint8_t>& cut) {
    std::array<Table, 9> old{};
    if (!ReadTables(list, old)) return false;
    NewTables made;
    std::vector<size_t> instruments;  // old numbers, in the order of their new ones
    std::vector<Zone> zones;
    // The bound skips the terminal preset. ZonesOf runs before Wanted, so a malformed preset fails
    // the whole cut even when it would be dropped.
    for (size_t preset = 0; preset + 1 < old[kPhdr].count; ++preset) {
        if (!ZonesOf(old[kPhdr], kPresetBagAt, preset, old[kPbag], old[kPgen], old[kPmod], zones))
            return false;
        if (!Wanted(wanted, old[kPhdr], preset)) continue;
        const size_t from = made.AppendEntry(kPhdr, old[kPhdr].At(preset), kPresetBagAt, zones, old);
        for (size_t g = from; g < made.Count(kPgen); ++g) {
            uint8_t* generator = &made.bytes[kPgen][g * 4];
            // Only instrument generators are rewritten; their amount is the old instrument index.
            if (ReadLe16(generator) != kInstrumentGenerator) continue;
            const size_t instrument = ReadLe16(generator + 2);
            // Keeps the terminal instrument out, and lets ZonesOf read instrument + 1.
            if (instrument + 1 >= old[kInst].count) return false;
            auto found = std::find(instruments.begin(), instruments.end(), instrument);
            // New numbers follow first use. If presets use old 7, then 3, then 7, the new numbers
            // are 0 for 7 and 1 for 3, and the amounts become 0, 1, 0.
            if (found == instruments.end()) found = instruments.insert(instruments.end(), instrument);
            PutLe16(made.bytes[kPgen], g * 4 + 2, static_cast<uint16_t>(found - instruments.begin()));
        }
    }
    made.Close(kPhdr, kPresetBagAt, old);
    // The instrument table can only be built now, after every preset has fixed the numbering.
    for (size_t instrument : instruments) {
        if (!ZonesOf(old[kInst], kInstrumentBagAt, instrument, old[kIbag], old[kIgen], old[kImod], zones)) {
            return false;
        }
        made.AppendEntry(kInst, old[kInst].At(instrument), kInstrumentBagAt, zones, old);
    }
    made.Close(kInst, kInstrumentBagAt, old);
    // Copied whole, so the sample indexes in the copied instrument generators still point at the
    // same headers.
    made.bytes[kShdr].assign(old[kShdr].data, old[kShdr].data + old[kShdr].count * old[kShdr].record);

    // The size bytes are placeholders, filled in once the tables are appended.
    cut = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'};
    for (size_t i = 0; i < kTableIds.size(); ++i) {
        if (made.bytes[i].size() > UINT32_MAX) return false;
        cut.insert(cut.end(), kTableIds[i].begin(), kTableIds[i].end());
        AppendLe32(cut, static_cast<uint32_t>(made.bytes[i].size()));
        cut.insert(cut.end(), made.bytes[i].begin(), made.bytes[i].end());
    }
    // The size counts everything after the 8-byte chunk header, the pdta type included.
    const uint32_t size = static_cast<uint32_t>(cut.size() - 8);
    for (int i = 0; i < 4; ++i) cut[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    return true;
}

}  // namespace

bool CutSoundfont(std::FILE* original, const MidiInstruments& wanted, SoundfontCut& cut) {
    cut = SoundfontCut{};
    // The seek to the end is also how the file size is found.
    if (wanted.any || fseeko(original, 0, SEEK_END) != 0) return false;
    const off_t file_size = ftello(original);
    std::array<uint8_t, 12> header{};
    if (file_size < 12 || !ReadAt(original, 0, header.data(), header.size()) ||
        std::memcmp(header.data(), "RIFF", 4) != 0 || std::memcmp(header.data() + 8, "sfbk", 4) != 0) {
        return false;
    }
    // Bytes after the declared RIFF end are never read or copied.
    const uint64_t end = 8 + static_cast<uint64_t>(ReadLe32(header.data() + 4));
    if (end > static_cast<uint64_t>(file_size)) return false;

    // The one preset data list among the file's chunks.
    uint64_t list_at = 0;
    uint64_t list_end = 0;
    for (uint64_t at = 12; at + 8 <= end;) {
        std::array<uint8_t, 12> chunk{};
        // Twelve bytes are read to see a LIST's type; only 8 are read when the chunk header ends
        // the RIFF.
        if (!ReadAt(original, at, chunk.data(), at + 12 <= end ? 12 : 8)) return false;
        // next is the header plus size plus pad. For example, at 12 with size 101, next is 12 + 8
        // + 101 + 1 = 122.
        const uint64_t next = at + 8 + ReadLe32(chunk.data() + 4) + (ReadLe32(chunk.data() + 4) & 1);
        if (next > end + 1) return false;  // a last chunk of odd size may lack its pad byte
        if (std::memcmp(chunk.data(), "LIST", 4) == 0 && std::memcmp(chunk.data() + 8, "pdta", 4) == 0) {
            // A second pdta list fails the cut.
            if (list_end != 0) return false;
            list_at = at;
            // Clamped because a missing pad byte may leave next at end + 1.
            list_end = std::min(next, end);
        }
        at = next;
    }
    if (list_end == 0 || list_end - list_at - 8 > kMaxPresetData) return false;
    // Holds the list's contents, starting with its 4-byte type, which is why ReadTables begins at
    // 4.
    std::vector<uint8_t> list(list_end - list_at - 8);
    std::vector<uint8_t> cut_list;
    if (!ReadAt(original, list_at + 8, list.data(), list.size()) || !CutPresetData(list, wanted, cut_list)) {
        return false;
    }

    // The old list chunk, header included, is swapped for cut_list, which carries its own header.
    const uint64_t size = end - (list_end - list_at) + cut_list.size();
    if (size - 8 > UINT32_MAX) return false;
    // Pieces list length, original offset, then made bytes; this one is the new 12-byte RIFF
    // header.
    SoundfontCut::Piece riff{12, 0, {'R', 'I', 'F', 'F'}};
    AppendLe32(riff.made, static_cast<uint32_t>(size - 8));
    riff.made.insert(riff.made.end(), {'s', 'f', 'b', 'k'});
    cut.pieces.push_back(std::move(riff));
    // The original bytes from just after the RIFF header up to the list.
    cut.pieces.push_back({list_at - 12, 12, {}});
    cut.pieces.push_back({cut_list.size(), 0, std::move(cut_list)});
    cut.pieces.push_back({end - list_end, list_end, {}});
    // Drops empty runs, for example when the list is the first or the last chunk.
    std::erase_if(cut.pieces, [](const SoundfontCut::Piece& piece) { return piece.length == 0; });
    cut.size = size;
    return true;
}

bool ReadSoundfontCut(const SoundfontCut& cut, std::FILE* original, uint64_t position, uint8_t* out,
                      uint64_t count) {
    // Written as a subtraction so that position + count cannot overflow.
    if (position > cut.size || count > cut.size - position) return false;
    uint64_t piece_start = 0;
    for (const SoundfontCut::Piece& piece : cut.pieces) {
        const uint64_t piece_end = piece_start + piece.length;
        // Pieces ending before position are skipped; after the first copy, position sits at each
        // later piece's start, so within is 0.
        if (count > 0 && position < piece_end) {
            const uint64_t within = position - piece_start;
            const uint64_t take = std::min(count, piece.length - within);
            if (!piece.made.empty()) {
                std::memcpy(out, piece.made.data() + within, take);
            } else if (!ReadAt(original, piece.original_offset + within, out, take)) {
                return false;
            }
            out += take;
            position += take;
            count -= take;
        }
        piece_start = piece_end;
    }
    // A request of 0 bytes succeeds without reading anything.
    return count == 0;
}
