#pragma once
// Story pages over the room: the opening story (mode 31) and the winner's ending story (35); and the
// announcements of the game's course (modes 50 to 54).

#include <cstdint>

#include "game/modes/mode_table.h"

void EnterOpeningStory();
void EnterEndingStory();
// Modes 31 and 35: a page the reader has finished is cleared away.
void StoryPageStep(const ModeInput& input);

// Announcement n (1 the game begins, 2 and 3 the rules, 4 the final round, 5 the game is over): the banner
// and the announcement's message with a face at the bottom of the screen.
void ShowAnnouncement(int32_t n);
void EnterAnnouncement();
void AnnounceStartStep(const ModeInput& input);
void AnnounceRulesStep(const ModeInput& input);
void AnnounceFinalRoundStep(const ModeInput& input);
void AnnounceGameOverStep(const ModeInput& input);
