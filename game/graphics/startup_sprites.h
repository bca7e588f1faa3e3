#pragma once
// The common sprites, defined once when the program starts (after base1.dds is in slot 1 and
// kana.dds in slot 8), so that every sprite number means the same rectangle throughout the game.

void DefineStartUpSprites();
