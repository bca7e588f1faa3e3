#pragma once
// Shows the frame buffer in the main window: one streaming texture scaled to the client area (letterboxed
// full screen). A lost render target or device only costs that texture, which is made again.

#include "game/platform/compositor.h"

// Creates the renderer and texture for the main window. True without a system window (nothing to show).
bool CreatePresenter();
void ReleasePresenter();

// Shows the frame buffer in the window. Only the `changed` part is copied up when the window's texture
// holds the rest already. False when the renderer could not show it.
bool PresentFrameBuffer(const FrameRect& changed = kWholeFrame);

// Makes the streaming texture again. False when that failed.
bool RecoverPresenter();
