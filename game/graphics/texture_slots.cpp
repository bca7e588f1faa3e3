/*
 * Keeps one owned texture per slot and the path it was loaded from. Every replacement goes through
 * PutTextureInSlot, which destroys the old texture and forgets the path, so NoteSlotPicture has to
 * come after the put.
 */
#include "game/graphics/texture_slots.h"

#include <string>

#include "game/platform/compositor.h"

namespace {

Texture* g_slots[kTextureSlotCount] = {};
std::string g_slot_pictures[kTextureSlotCount];

bool InSlotRange(int slot) { return slot >= 0 && slot < kTextureSlotCount; }

}  // namespace

const Texture* TextureInSlot(int slot) { return InSlotRange(slot) ? g_slots[slot] : nullptr; }

void PutTextureInSlot(int slot, Texture* texture) {
    if (!InSlotRange(slot)) {
        DestroyTexture(texture);
        return;
    }
    DestroyTexture(g_slots[slot]);
    g_slots[slot] = texture;
    g_slot_pictures[slot].clear();
}

void EmptyTextureSlots() {
    for (int slot = 0; slot < kTextureSlotCount; ++slot) PutTextureInSlot(slot, nullptr);
}

void NoteSlotPicture(int slot, const char* path) {
    if (InSlotRange(slot) && g_slots[slot] != nullptr) g_slot_pictures[slot] = path;
}

// An empty remembered path never matches, so a slot filled without NoteSlotPicture is always
// loaded again.
bool SlotHoldsPicture(int slot, const char* path) {
    return InSlotRange(slot) && g_slots[slot] != nullptr && !g_slot_pictures[slot].empty() &&
           g_slot_pictures[slot] == path;
}
