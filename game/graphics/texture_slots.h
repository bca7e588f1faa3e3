#pragma once
// The nine texture slots that hold every picture of the game. Slot 0 is the background, 1 the common
// sheet, 6 the current glyph page, 8 the name glyphs; the rest belong to the scenes.

struct Texture;

inline constexpr int kTextureSlotCount = 9;

// The slots by what they usually hold; the title borrows 4 to 6 for its pictures.
inline constexpr int kSlotBackground = 0;  // the room, the opening picture
inline constexpr int kSlotCommon = 1;      // base1.dds, the common sheet, for the whole run
inline constexpr int kSlotSystem = 2;      // sysmes1.dds, panels and captions
inline constexpr int kSlotEffect = 3;      // the event effect picture
inline constexpr int kSlotFaces = 4;       // face1.dds
inline constexpr int kSlotPinkies = 5;     // pinky1.dds
inline constexpr int kSlotGlyphPage = 6;   // the current glyph page; also profiles, title logo, ending sheet
inline constexpr int kSlotScene = 7;       // event1.dds, ctrl.bmp, the room figures, the ending picture
inline constexpr int kSlotNameGlyphs = 8;  // kana.dds, for the whole run

// The texture in the slot, or null for an empty slot or a number outside 0..8.
const Texture* TextureInSlot(int slot);

// Puts the texture into the slot, releasing what was there. A number outside 0..8 releases `texture`.
void PutTextureInSlot(int slot, Texture* texture);

// Releases every texture and empties every slot.
void EmptyTextureSlots();

// The picture file a slot's texture was loaded from, noted by LoadTexture; any other change of the slot
// forgets it. Whether the slot holds the picture of `path` now.
void NoteSlotPicture(int slot, const char* path);
bool SlotHoldsPicture(int slot, const char* path);

struct Picture;

// Reads a picture: a loose file under `path` if there is one, else the member of the folder's resource
// archive. False when neither could be read and decoded.
bool LoadPicture(const char* path, Picture& picture);

// Loads a picture into the slot (releasing what was there first): a loose file under `path` if there is
// one, else the member of the folder's resource archive. 0 on success, negative when nothing could be
// loaded (the slot then stays empty). `path` is "folder/name", at most 47 characters. A slot that holds
// that picture already keeps it: a texture never changes once made, so reading it again would give the same.
int LoadTexture(const char* path, int slot);

// The number of the effect picture in slot 3 (0 before any).
extern int g_last_effect_number;

// Loads "grp/effect%d.bmp" into slot 3 unless that effect is there already; reports a failed load.
void LoadEffectPicture(int effect_number);
