#pragma once
// What the town's events look like: a shower of particles, a typhoon crossing a row of lots, a tinted
// picture over the town, an earthquake shaking the picture, a flash over the market, flames on a lot, a
// falling object, and a blinking frame on every lot an event changed. While an animation that the
// scenes wait for plays, the state's event animation flag is 1; the animation clears it when done.

#include <cstdint>

// The task that draws the current effect picture (sprite 8) at the zoom level.
void CreateZoomPicture(int32_t group);

void StartShower(int32_t frames);
void StartTyphoon(int32_t row);
void StartPictureOverlay();
void StartEarthquake();
void StartMarketLoss();
// Flames on the lot, one for each growth step; each one that dies out takes a step away.
void StartBurnOut(int32_t lot);
// Lands after 60 frames, leaves a crater and shakes the town.
void StartFallingObject(int32_t lot);
// A frame blinking on the lot for `life` frames; the default outlasts the scene, whose end kills it.
constexpr int32_t kMarkUntilSceneEnds = 10000;
void MarkLot(int32_t lot, int32_t life = kMarkUntilSceneEnds);
