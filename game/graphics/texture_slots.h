#pragma once
// The nine texture slots that hold every picture of the game. Slot 0 is the background, 1 the common
// sheet, 6 the current glyph page, 8 the name glyphs; the rest belong to the scenes.

struct Texture;

inline constexpr int kTextureSlotCount = 9;

// The texture in the slot, or null for an empty slot or a number outside 0..8.
const Texture* TextureInSlot(int slot);

// Puts the texture into the slot, releasing what was there. A number outside 0..8 releases `texture`.
void PutTextureInSlot(int slot, Texture* texture);

// Releases every texture and empties every slot.
void EmptyTextureSlots();
