#include "game/widgets/story_pages.h"

#include <cstddef>

#include "game/graphics/display.h"
#include "game/graphics/messages.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/sprites.h"
#include "game/graphics/texture_slots.h"
#include "game/input/input.h"
#include "game/modes/game_modes.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"

int32_t g_page_advance = 0;

namespace {

constexpr int32_t kLastPage = 167;       // the page after it is 0
constexpr int32_t kReadingFrames = 480;  // a page turns by itself after this
constexpr double kStoryWindowTop = 340;
constexpr int32_t kCommentWindowTop = 360;

// Opening pages that are skipped, and the pages that end a story instead of being shown.
constexpr int32_t kSkippedPage = 2;
constexpr int32_t kRoomAgainPage = 11;  // the room comes back, with page 19
constexpr int32_t kRoomAgainShows = 19;
constexpr int32_t kPinkiesPage = 7;
constexpr int32_t kOpeningEnds[] = {28, 83};
constexpr int32_t kEndingEnds[] = {124, 134, 143, 154, 167};

// What the running driver does when its ending is over.
void (*g_after_ending)() = nullptr;

template <size_t N>
bool OneOf(int32_t page, const int32_t (&pages)[N]) {
    for (int32_t p : pages) {
        if (p == page) return true;
    }
    return false;
}

// Pages this driver has shown: its iw0.
int32_t& PagesShown(Task* driver) {
    return driver->iw0;
}

bool ReaderSignalled() {
    for (int p = 0; p < kPlayers; ++p) {
        if (g_pressed[p][kConfirm]) return true;
    }
    return g_mouse.left_clicked != 0;
}

// Whether the page of `reader` can go: its reader has signalled (or its time is up) and the page is typed
// out. A page still being typed is hurried to its end instead.
bool PageFinished(const Task* reader) {
    if (!ReaderSignalled() && reader->age <= kReadingFrames) return false;
    if (g_message_window == nullptr) return true;
    HurryMessage();
    return false;
}

// The room, with the room picture above the message window.
void ShowRoom() {
    LoadTexture("grp/bg_room.bmp", kSlotBackground);
    SetCameraEye(0, 0, 75);
    SetGroupRun(kGroupPanel, 1);
    SetGroupDraw(kGroupPanel, 1);
    LoadTexture("grp/room.bmp", kSlotScene);
    DefineSprite(kStoryPictureSprite, kSlotScene, 0, 0, 320, 240);
    CreateSpriteTask(kGroupPanel, 16000, 8000, kStoryPictureSprite, kOrderWindow);
}

// The pinkies' picture, dim, instead of the room.
void ShowPinkies() {
    KillGroup(kGroupPanel);
    LoadTexture("grp/op_pinkys.jpg", kSlotBackground);
    SetCameraEye(0, 0, 75);
}

void SetBrightness(double brightness) {
    g_shown_brightness = g_background_brightness = brightness;
}

void ShowStoryPage(Task* driver) {
    int32_t& page = driver->param;
    const auto top = static_cast<int32_t>(driver->y);
    if (page == kSkippedPage) ++page;
    if (page == kOpeningFirstPage || page == kRoomAgainPage) {
        if (page == kRoomAgainPage) page = kRoomAgainShows;
        ShowRoom();
        ShowMessage(page, top);
        SetBrightness(0.5);
    } else if (page == kPinkiesPage) {
        ShowPinkies();
        ShowMessage(page, top);
        SetBrightness(0.25);
    } else if (OneOf(page, kOpeningEnds)) {
        driver->life = -1;
        FadeToMode(kModeTitle);
    } else if (OneOf(page, kEndingEnds) && PagesShown(driver) > 0) {
        driver->life = -1;
        if (g_after_ending != nullptr) g_after_ending();
        RequestMode(kModeStaffRoll);
    } else {
        ShowMessage(page, top);
    }
    page = page + 1 > kLastPage ? 0 : page + 1;
    ++PagesShown(driver);
}

void StoryStep(Task* driver) {
    driver->life = 10;
    // The page is shown in the driver's first frame and in the first frame after each turn.
    if (driver->age <= 5) {
        ShowStoryPage(driver);
        driver->age = 5;
        return;
    }
    if (!PageFinished(driver)) return;
    driver->age = 0;
    g_page_advance = 1;
}

void CommentStep(Task* comment) {
    comment->life = 10;
    if (!PageFinished(comment)) return;
    comment->life = -1;
    g_page_advance = 1;
}

}  // namespace

Task* CreateStoryDriver(int32_t first_page, void (*after_ending)()) {
    g_after_ending = after_ending;
    Task* driver = MakeTask({.group = kGroupScene,
                             .y = kStoryWindowTop,
                             .life = 10,
                             .priority = kOrderFirst,
                             .on_update = StoryStep});
    if (driver == nullptr) return nullptr;
    driver->visible = 0;
    driver->param = first_page;
    return driver;
}

void ShowComment(int32_t page) {
    Task* comment =
        MakeTask({.group = kGroupSummary, .life = 10, .priority = kOrderFirst, .on_update = CommentStep});
    if (comment != nullptr) comment->visible = 0;
    ShowMessage(page, kCommentWindowTop);
}
