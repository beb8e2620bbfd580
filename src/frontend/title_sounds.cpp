/*
 * Plays and stops the menu's hover and click sounds, using latches kept in the title itself,
 * because the Draw event asks for the hover sound on every frame.
 */
#include "frontend/title_sounds.h"

#include "assets/sounds.h"
#include "frontend/obj_title.h"
#include "runtime/platform/audio.h"

void hover_over_choice_audio(obj_title& caller) {
    if (caller.menu_audio_playing != 0 || caller.soundfx_on != 1) return;
    caller.menu_audio_playing = 1;
    gm::audio_play_sound(snd_menu_hover, 1, false);
}

void hover_off_choice_audio(obj_title& caller) {
    gm::audio_stop_sound(snd_menu_hover);
    caller.menu_audio_playing = 0;
    caller.click_audio_playing = 0;
}

void click_menu_choice(obj_title& caller) {
    // switch_sound_fx changes soundfx_on before calling this, so switching the effects off makes
    // no click.
    if (caller.click_audio_playing != 0 || caller.soundfx_on != 1) return;
    caller.click_audio_playing = 1;
    gm::audio_play_sound(snd_menu_click, 1, false);
}
