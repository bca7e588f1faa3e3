#pragma once
// Where the 640 × 480 frame lands on a window or screen of any size, and the way back for the pointer.

// The frame's rectangle on the output, in output pixels.
struct FrameFit {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct FramePoint {
    int x = 0;
    int y = 0;
};

// The frame as large as the output holds with its 4:3 shape kept, centred; black bars fill the rest.
FrameFit FitFrame(int output_width, int output_height);

// The largest whole-number scale at which the frame fits an area of this size (at least 1).
int LargestFrameScale(int area_width, int area_height);

// A point on the output back in frame pixels. Points beside the frame (on a bar, or outside the window)
// land outside 0…639 × 0…479.
FramePoint OutputToFrame(const FrameFit& fit, int x, int y);
