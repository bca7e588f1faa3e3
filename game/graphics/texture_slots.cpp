#include "game/graphics/texture_slots.h"

#include "game/platform/compositor.h"

namespace {

Texture* g_slots[kTextureSlotCount] = {};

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
}

void EmptyTextureSlots() {
    for (Texture*& slot : g_slots) {
        DestroyTexture(slot);
        slot = nullptr;
    }
}
