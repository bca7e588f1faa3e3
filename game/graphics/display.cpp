/*
 * Draws each frame and owns the display's lifetime. RenderFrame clears the frame, draws the slot 0
 * background at the rectangle where a perspective camera sees a 100 × 100 square, then the task
 * sprites, then an optional overlay, and presents the result. A failed present sends control to
 * RecoverDevice, which rebuilds the sprite batch around recovering the presenter. The background's
 * brightness moves toward g_background_brightness by at most 0.05 each drawn frame.
 */
#include "game/graphics/display.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/data/language.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/platform/compositor.h"
#include "game/platform/message_box.h"
#include "game/platform/presenter.h"
#include "game/tasks/task_list.h"

double g_shown_brightness = 1.0;
double g_background_brightness = 1.0;

namespace {

struct Vec3 {
    float x, y, z;
};

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero-length vector is returned unchanged instead of dividing by zero.
Vec3 Normalize(Vec3 v) {
    const float length = std::sqrt(Dot(v, v));
    return length > 0 ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

constexpr float kFieldOfView = 0.7853982f;  // π/4, vertical
constexpr float kSquareHalf = 50.0f;        // the background square spans -50..50 in x and y at z = 0

Vec3 g_eye{0.0f, 0.0f, 90.0f};
bool g_drawing_enabled = true;
unsigned g_presented_frames = 0;
void (*g_frame_overlay)() = nullptr;
float g_aspect = static_cast<float>(kFrameWidth) / static_cast<float>(kFrameHeight);

void DrawBackground() {
    const Texture* picture = TextureInSlot(0);
    if (picture == nullptr) return;
    // Brightness advances only when a frame is drawn and a background picture exists, so a fade
    // stalls while drawing is off.
    g_shown_brightness = StepBrightness(g_shown_brightness, g_background_brightness);
    const ScreenArea area = ProjectBackgroundSquare(g_eye.x, g_eye.y, g_eye.z);
    DrawTextureStretched(picture, area.left, area.top, area.right, area.bottom, g_shown_brightness);
}

}  // namespace

ScreenArea ProjectBackgroundSquare(float eye_x, float eye_y, float eye_z) {
    // Right-handed look-at from the eye to the origin with +y up, then a right-handed perspective
    // projection. The game keeps the eye on the z axis, where the square projects to a rectangle; its
    // bounding box is what is drawn.
    const Vec3 eye{eye_x, eye_y, eye_z};
    // For the default eye (0, 0, 90) the axes come out as x (1, 0, 0), y (0, 1, 0) and z (0, 0,
    // 1). y_scale is 1/tan(π/8) ≈ 2.414 and x_scale ≈ 1.811 at a 4:3 aspect. Corner (50, 50) then
    // maps to about (641.9, −81.9) and (−50, −50) to about (−1.9, 561.9), so the square overfills
    // the screen slightly.
    const Vec3 z_axis = Normalize(Sub(eye, Vec3{0, 0, 0}));
    const Vec3 x_axis = Normalize(Cross(Vec3{0, 1, 0}, z_axis));
    const Vec3 y_axis = Cross(z_axis, x_axis);
    const float y_scale = 1.0f / std::tan(kFieldOfView / 2.0f);
    const float x_scale = y_scale / g_aspect;

    ScreenArea area{1e9, 1e9, -1e9, -1e9};
    for (const float cx : {-kSquareHalf, kSquareHalf}) {
        for (const float cy : {-kSquareHalf, kSquareHalf}) {
            const Vec3 to_corner = Sub(Vec3{cx, cy, 0}, eye);
            const float view_x = Dot(x_axis, to_corner), view_y = Dot(y_axis, to_corner);
            const float depth = -Dot(z_axis, to_corner);
            // A corner at or behind the eye makes the projection meaningless, so the whole square
            // gets an empty area.
            if (depth <= 0) return ScreenArea{0, 0, 0, 0};
            const double screen_x = (x_scale * view_x / depth + 1.0) * 0.5 * kFrameWidth;
            const double screen_y = (1.0 - y_scale * view_y / depth) * 0.5 * kFrameHeight;
            area.left = std::min(area.left, screen_x);
            area.right = std::max(area.right, screen_x);
            area.top = std::min(area.top, screen_y);
            area.bottom = std::max(area.bottom, screen_y);
        }
    }
    return area;
}

// Steps down by 0.05 when shown is at least 0.05 above the target, and up by 0.05 when it is at
// least 0.05 below. Otherwise it snaps to the target. From 1.0 toward 0.0 this takes 20 frames:
// 0.95, 0.90 …
double StepBrightness(double shown, double target) {
    const double d = shown - target;
    if (d >= 0.05) return shown - 0.05;
    if (d > -0.05) return target;
    return shown + 0.05;
}

unsigned PackFillColor(double red, double green, double blue, double alpha) {
    const auto channel = [](double value) {
        // The cast goes through int32 first, so out-of-range values wrap in the low byte instead
        // of clamping. 0.75 gives 191, 1.5 gives 382 & 0xFF = 126, and −0.1 gives 231.
        return static_cast<uint32_t>(static_cast<int32_t>(value * 255.0)) & 0xFFu;
    };
    return channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// Returns 1 when the presenter is created. Otherwise it shows the error box in the chosen language
// and returns 0.
int CreateDisplay() {
    EmptyTextureSlots();
    if (!CreatePresenter()) {
        ShowMessageBox(InLanguage("このパソコンでは、このゲームを\n起動することができません\n理由：DirectX8\nCreateDeviceで失敗",
                                  "This game cannot be started\non this computer\nReason: DirectX8\nCreateDevice failed"),
                       "Error");
        return 0;
    }
    return 1;
}

// Only resets the aspect that ProjectBackgroundSquare reads, which is why RecoverDevice can call
// it again.
int SetupCamera() {
    // The game's surface is always 640 × 480; a larger window or screen only scales the finished frame.
    g_aspect = static_cast<float>(kFrameWidth) / static_cast<float>(kFrameHeight);
    return 1;
}

void SetCameraEye(float x, float y, float z) { g_eye = Vec3{x, y, z}; }

void SetDrawingEnabled(bool enabled) { g_drawing_enabled = enabled; }

void SetFrameOverlay(void (*draw)()) { g_frame_overlay = draw; }

void RenderFrame() {
    if (!g_drawing_enabled) return;
    BeginFrame();
    // The black clear shows wherever the background rectangle leaves screen uncovered, or when
    // slot 0 is empty.
    ClearFrame(0x000000);
    DrawBackground();
    BeginSprites();
    DrawTasks(DrawTaskSprite);
    EndSprites();
    if (g_frame_overlay != nullptr) g_frame_overlay();
    // A failed present is not counted in PresentedFrames, and recovery runs at once inside the
    // same call.
    if (PresentFrameBuffer(FinishFrame())) {
        ++g_presented_frames;
    } else {
        RecoverDevice();
    }
}

unsigned PresentedFrames() { return g_presented_frames; }

void RecoverDevice() {
    // The sprite batch is released before the presenter is recovered and recreated afterwards. A
    // failed recovery only shows a box, and the batch is still recreated.
    ReleaseSpriteBatch();
    if (!RecoverPresenter())
        ShowMessageBox(InLanguage("テクスチャのリロードに失敗", "The textures could not be loaded again"), "Reset");
    CreateSpriteBatch();
    SetupCamera();
}

void ReleaseDisplay() {
    EmptyTextureSlots();
    ReleasePresenter();
}

void FillRect(double x, double y, double width, double height, double red, double green, double blue,
              double alpha) {
    BlendFrameRect(x, y, width, height, PackFillColor(red, green, blue, alpha));
}
