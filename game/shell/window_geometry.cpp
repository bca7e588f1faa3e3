#include "game/platform/compositor.h"
#include "game/shell/shell.h"

ScreenRect ComputeMainWindowRect(const ScreenRect& work_area, bool windowed, const FrameMetrics& frame) {
    int width = kFrameWidth, height = kFrameHeight;
    if (windowed) {
        width += 2 * frame.frame_x;
        height += frame.caption_and_frame_top + frame.frame_bottom;
    }
    // Integer division truncating toward zero, as the placement always computed it.
    const int left = (work_area.left + work_area.right - kFrameWidth) / 2;
    const int top = (work_area.top + work_area.bottom - kFrameHeight) / 2;
    return ScreenRect{left, top, left + width, top + height};
}
