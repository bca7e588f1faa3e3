#pragma once
// Shows the frame buffer in the main window: one streaming texture scaled to the client area (letterboxed
// full screen). A lost render target or device only costs that texture, which is made again.

// Creates the renderer and texture for the main window. True without a system window (nothing to show).
bool CreatePresenter();
void ReleasePresenter();

// Copies the frame buffer to the window. False when the renderer could not show it.
bool PresentFrameBuffer();

// Makes the streaming texture again. False when that failed.
bool RecoverPresenter();
