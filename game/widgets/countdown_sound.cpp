/*
 * Alternates countdown ticks between the pin and pon effects, flipping a shared flag each call.
 */
#include "game/widgets/countdown_sound.h"

#include "game/sound/cues.h"
#include "game/sound/sound_effects.h"

int32_t g_countdown_pin_next = 1;

void PlayCountdownTick() {
    PlaySoundEffect(g_countdown_pin_next != 0 ? kEffectPin : kEffectPon);
    g_countdown_pin_next = g_countdown_pin_next != 0 ? 0 : 1;
}
