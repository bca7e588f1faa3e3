/*
 * Computes the main window's outer rectangle. The client area is centred in the work area, and in
 * a window the border widths extend the rectangle to the right and below that centred corner.
 */
#include "game/platform/compositor.h"
#include "game/shell/shell.h"

ScreenRect ComputeMainWindowRect(const ScreenRect& work_area, bool windowed, int scale,
                                 const FrameMetrics& frame) {
    const int client_width = windowed ? kFrameWidth * scale : kFrameWidth;
    const int client_height = windowed ? kFrameHeight * scale : kFrameHeight;
    int width = client_width, height = client_height;
    if (windowed) {
        width += 2 * frame.frame_x;
        height += frame.caption_and_frame_top + frame.frame_bottom;
    }
    // Integer division truncating toward zero, as the placement always computed it.
    const int left = (work_area.left + work_area.right - client_width) / 2;
    const int top = (work_area.top + work_area.bottom - client_height) / 2;
    return ScreenRect{left, top, left + width, top + height};
}
