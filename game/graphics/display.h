#pragma once
// The display: the frame render (the background picture of texture slot 0 seen by a perspective camera and
// dimmed by its brightness, then the task layer, then an overlay), the camera, FillRect, and recovery from a
// lost device.

extern double g_shown_brightness;       // brightness the background is drawn with now
extern double g_background_brightness;  // the target the shown brightness moves to, 0.05 a drawn frame

int CreateDisplay();
int SetupCamera();
void SetCameraEye(float x, float y, float z);
void RenderFrame();
// What RenderFrame draws over every frame after its tasks (the network notices); nullptr draws nothing.
void SetFrameOverlay(void (*draw)());
// Frames handed to the screen since the program started.
unsigned PresentedFrames();
// Off: RenderFrame draws nothing (timing runs of the harness).
void SetDrawingEnabled(bool enabled);
void RecoverDevice();
void ReleaseDisplay();

// A translucent rectangle in screen pixels; colour channels 0.0 … 1.0.
void FillRect(double x, double y, double width, double height, double red, double green, double blue,
              double alpha);

// Where the background square lands on the 640 × 480 screen for a camera eye on the z axis.
struct ScreenArea {
    double left, top, right, bottom;
};
ScreenArea ProjectBackgroundSquare(float eye_x, float eye_y, float eye_z);

// One drawn frame's step of the shown brightness toward its target.
double StepBrightness(double shown, double target);

// FillRect's colour rule: each channel × 255, truncated toward zero, masked to 8 bits; 0xAARRGGBB.
unsigned PackFillColor(double red, double green, double blue, double alpha);
