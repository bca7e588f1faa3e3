// The offsets are pinned at compile time next to the records; here the byte images themselves are
// checked, the way the save file sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/rules/game_state.h"
#include "game/rules/records.h"

namespace {

template <typename Record>
std::vector<uint8_t> Bytes(const Record& r) {
    std::vector<uint8_t> out(sizeof(Record));
    std::memcpy(out.data(), &r, sizeof(Record));
    return out;
}

int32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    // Little-endian by definition of the file, assembled by hand so the test does not assume it.
    return static_cast<int32_t>(uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 |
                                uint32_t{bytes[offset + 2]} << 16 | uint32_t{bytes[offset + 3]} << 24);
}

double DoubleAt(const std::vector<uint8_t>& bytes, size_t offset) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[offset + static_cast<size_t>(i)];
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

TEST(RecordLayout, PlayerImage) {
    Player p{};
    p.human = 1;
    p.character = 3;
    p.colour = 2;
    p.money = -1234;
    p.stock = {11, 12, 13, 14};
    p.luck = -10;
    p.demand = {2.5, 16.0};
    const auto b = Bytes(p);
    ASSERT_EQ(b.size(), 72u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(WordAt(b, 4), 3);
    EXPECT_EQ(WordAt(b, 8), 2);
    EXPECT_EQ(WordAt(b, 12), -1234);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(WordAt(b, 16 + 4 * static_cast<size_t>(k)), 11 + k);
    EXPECT_EQ(WordAt(b, 52), -10);
    EXPECT_EQ(DoubleAt(b, 56), 2.5);
    EXPECT_EQ(DoubleAt(b, 64), 16.0);
}

TEST(RecordLayout, LotImageWithItsPinky) {
    Lot l{};
    l.owner = -1;
    l.terrain = 13;
    l.yield = {1, 2, 3, 4};
    l.building = kCrater;
    l.plan_kind = 12;
    l.trial_kind = 14;
    l.value = 76;
    l.growth_steps = 8;
    l.established = 1;
    l.pinky.id = 57;
    l.pinky.body = 3;
    l.pinky.face = 13;
    l.pinky.name = {62, 68, 5, -1, 0, 0, 0, 0};
    l.pinky.taken = 1;
    l.pinky.skills = {{{1, 5}, {2, 6}, {3, 7}, {4, 8}}};
    l.kind_experience = {1, 0, 1, 0};
    l.yield_modifier = -4;
    const auto b = Bytes(l);
    ASSERT_EQ(b.size(), 136u);
    EXPECT_EQ(WordAt(b, 0), -1);
    EXPECT_EQ(WordAt(b, 4), 13);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(WordAt(b, 8 + 4 * static_cast<size_t>(k)), k + 1);
    EXPECT_EQ(WordAt(b, 24), -1);
    EXPECT_EQ(WordAt(b, 28), 12);
    EXPECT_EQ(WordAt(b, 32), 14);
    EXPECT_EQ(WordAt(b, 36), 76);
    EXPECT_EQ(WordAt(b, 40), 8);
    EXPECT_EQ(b[44], 1);
    EXPECT_EQ(b[45] | b[46] | b[47], 0);
    // The pinky is an 80-byte image of 20 words at offset 48.
    const int32_t pinky_words[20] = {57, 3, 13, 62, 68, 5, -1, 0, 0, 0, 0, 1, 1, 5, 2, 6, 3, 7, 4, 8};
    for (size_t w = 0; w < 20; ++w) EXPECT_EQ(WordAt(b, 48 + 4 * w), pinky_words[w]) << "pinky word " << w;
    EXPECT_EQ(b[128], 1);
    EXPECT_EQ(b[129], 0);
    EXPECT_EQ(b[130], 1);
    EXPECT_EQ(b[131], 0);
    EXPECT_EQ(WordAt(b, 132), -4);
}

TEST(RecordLayout, SavedBlocksAreContiguousTables) {
    // The save file writes these as single blocks, so no padding may sit between their entries.
    EXPECT_EQ(sizeof(g_game.players), 4u * 72u);
    EXPECT_EQ(sizeof(g_game.lots), 6256u);
    EXPECT_EQ(sizeof(g_game.pinkies), 5840u);
    EXPECT_EQ(sizeof(g_game.tile_map), 721u * 4u);
    EXPECT_EQ(sizeof(g_game.lot_sales), 128u);
    EXPECT_EQ(sizeof(g_game.market.parameters), 48u);
    EXPECT_EQ(sizeof(g_game.market.shortage), 3u);
}
