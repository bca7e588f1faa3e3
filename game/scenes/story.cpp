/*
 * Sets up the story scenes and the announcements of the game's course, and moves each announcement
 * mode on to the next. ShowStoryScene clears the task groups and sets which of them run and draw,
 * then starts the music and loads the faces texture. The opening story also starts the page
 * driver, and StoryPageStep clears the message group each time that driver asks for a new page.
 * EnterAnnouncement works out the announcement number from the current mode, so the announcement
 * modes must stay in the order of the numbers 1 to 5. Each announcement step fades on once confirm
 * is pressed or its frame limit has passed.
 */
#include "game/scenes/story.h"

#include "game/graphics/messages.h"
#include "game/graphics/sprite_catalogue.h"
#include "game/graphics/texture_slots.h"
#include "game/modes/game_modes.h"
#include "game/rules/game_state.h"
#include "game/sound/cues.h"
#include "game/sound/music.h"
#include "game/tasks/draw_order.h"
#include "game/tasks/task_list.h"
#include "game/widgets/board_view.h"
#include "game/widgets/scene_layouts.h"
#include "game/widgets/story_pages.h"

namespace {

constexpr int32_t kAnnouncementFrames = 250;  // an announcement goes on by itself after this
constexpr int32_t kGameOverFrames = 300;
constexpr int32_t kFirstAnnouncementMessage = 179;  // announcement 1's
constexpr int32_t kAnnouncementTop = 360;

// Pictures and message windows over the room.
void ShowStoryScene(int32_t music) {
    KillGroups();
    ApplyGroupLayout({.run_on = Groups({kGroupSystem, kGroupScene, kGroupMessage}),
                      .run_off = Groups({kGroupOverlay, kGroupSummary}),
                      .draw_on = Groups({kGroupSystem, kGroupScene, kGroupSummary, kGroupMessage}),
                      .draw_off = Groups({kGroupOverlay})});
    PlayMusic(music);
    LoadTexture("grp/face1.dds", kSlotFaces);
}

// With a limit of 250, an announcement goes on at frame 251 of its mode at the latest, or sooner
// on a confirm press.
bool AnnouncementRead(const ModeInput& input, int32_t frames) {
    return input.current_pressed[kConfirm] || g_mode_frame_counter > frames;
}

}  // namespace

void EnterOpeningStory() {
    ShowStoryScene(kMusicStory);
    CreateStoryDriver(kOpeningFirstPage);
}

void EnterEndingStory() { ShowStoryScene(kMusicEnding); }

void StoryPageStep(const ModeInput&) {
    // While the advance flag is 0, nothing happens. Setting it back to 0 makes the message group
    // be killed only once for each page request.
    if (g_page_advance == 0) return;
    KillGroup(kGroupMessage);
    g_page_advance = 0;
}

void ShowAnnouncement(int32_t n) {
    // Only announcements 1 to 5 get a banner, but any n still shows a message: n = 3 shows message
    // 181.
    if (n >= 1 && n <= 5) {
        // The start and the final round slide in from the right and shrink; the others grow in the middle
        // and slide out.
        const bool slides_in = n == 1 || n == 4;
        // Positions are in hundredths of a pixel. A sliding banner starts at 640 px, and a growing
        // one starts at 288 px.
        Task* banner = MakeTask({.group = kGroupMessage,
                                 .x = slides_in ? 64000.0 : 28800.0,
                                 .y = 16000,
                                 .counter = 2,
                                 .sprite = kAnnouncementBannerSprite,
                                 .life = 10,
                                 .priority = kOrderActor,
                                 .on_update = slides_in ? SlideInShrink : GrowSlideOut});
        // MakeTask may give no task. A growing banner starts at half size.
        if (banner != nullptr && !slides_in) banner->scale_x = banner->scale_y = 0.5;
    }
    ShowMessage(kFirstAnnouncementMessage + n - 1, kAnnouncementTop);
}

void EnterAnnouncement() {
    const int32_t mode = g_current_mode;
    // Only the start, the final round and game over rebuild the board scene. The two rules
    // announcements keep the scene that is already shown.
    if (mode == kModeAnnounceStart || mode == kModeAnnounceFinalRound || mode == kModeAnnounceGameOver) {
        ShowBoardScene();
    }
    // The message of the previous announcement is removed before the new one is shown.
    KillGroup(kGroupMessage);
    ShowAnnouncement(mode - kModeAnnounceStart + 1);
}

void AnnounceStartStep(const ModeInput& input) {
    if (AnnouncementRead(input, kAnnouncementFrames)) {
        // Game level 0 goes to the easy rules announcement, and every other level goes to the
        // normal one.
        FadeToMode(GameView().game_level == 0 ? kModeAnnounceEasyRules : kModeAnnounceRules);
    }
}

void AnnounceRulesStep(const ModeInput& input) {
    if (AnnouncementRead(input, kAnnouncementFrames)) FadeToMode(kModeRoundSummary);
}

void AnnounceFinalRoundStep(const ModeInput& input) {
    if (AnnouncementRead(input, kAnnouncementFrames)) FadeToMode(kModeLotClaiming);
}

void AnnounceGameOverStep(const ModeInput& input) {
    // The game-over announcement waits 300 frames instead of 250.
    if (AnnouncementRead(input, kGameOverFrames)) FadeToMode(kModeEndingStory);
}
