// What the title does with a press, the wheel and Esc.

#include <array>

#include "startup/instructions_file.h"
#include "frontend/obj_title.h"
#include "frontend/room_cfade.h"
#include "frontend/title_screens.h"
#include "frontend/title_sounds.h"
#include "runtime/input.h"
#include "runtime/platform/window.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

enum class MenuAction { fade, sound_fx, music, full_screen, instructions };

struct MenuRow {
    int screen;
    int code;   // the option under the mouse, as the hover test found it
    MenuAction action;
    int room = room_index::rm_title;
    int next_screen = screen_title;
};

// Tested in this order; a press matches one row at most. Options without a row (INPUT and
// the two volume lines) do nothing when pressed.
constexpr std::array<MenuRow, 14> menu_rows{{
    {screen_title, 1, MenuAction::fade, room_index::rm_start, screen_play},
    {screen_title, 3, MenuAction::fade, room_index::rm_title, screen_quit},
    {screen_title, 2, MenuAction::fade, room_index::rm_title, screen_options},
    {screen_options, 1, MenuAction::fade, room_index::rm_title, screen_video},
    {screen_options, 2, MenuAction::fade, room_index::rm_title, screen_audio},
    {screen_audio, 5, MenuAction::fade, room_index::rm_title, screen_options},
    {screen_audio, 1, MenuAction::sound_fx},
    {screen_audio, 3, MenuAction::music},
    {screen_video, 1, MenuAction::full_screen},
    {screen_video, 2, MenuAction::fade, room_index::rm_title, screen_options},
    {screen_options, 4, MenuAction::fade, room_index::rm_title, screen_title},
    {screen_quit, 1, MenuAction::fade, room_index::rm_title, screen_exit},
    {screen_quit, 2, MenuAction::fade, room_index::rm_title, screen_title},
    {screen_title, 4, MenuAction::instructions},
}};

}  // namespace

void obj_title::mouse_event(const gm::MouseEvent& e) {
    if (!e.global) return;
    if (e.kind == gm::MouseEventKind::pressed && e.button == gm::mb_left) press_option();
    if (e.kind == gm::MouseEventKind::wheel_up) wheel_volumes(1);
    if (e.kind == gm::MouseEventKind::wheel_down) wheel_volumes(-1);
}

void obj_title::key_pressed(int vk) {
    if (vk == gm::vk_escape) gm::game_end();
}

void obj_title::press_option() {
    for (const MenuRow& row : menu_rows) {
        if (screen_displaying != row.screen || menu_chosing != row.code) continue;
        switch (row.action) {
        case MenuAction::fade:
            // One change of screen at a time: a second fade would change the screen twice,
            // and on PLAY build a second first floor. The switches and the information icon
            // of the screen shown still act during a fade.
            if (gm::instance_exists(obj_index::eng_room_cfade)) return;
            click_menu_choice(*this);
            obj = scr_room_cfade(*this, row.room, gm::room_speed() * fade_speed, 0, row.next_screen);
            break;
        case MenuAction::sound_fx: switch_sound_fx(); break;
        case MenuAction::music: switch_music(); break;
        case MenuAction::full_screen: switch_full_screen(); break;
        case MenuAction::instructions: open_instructions(); break;
        }
        return;
    }
}

void obj_title::switch_sound_fx() {
    if (soundfx_on == 1) {
        last_sound_fx_volume = sound_fx_volume;
        soundfx_on = 0;
        sound_fx_volume = 0;
    } else if (soundfx_on == 0) {
        sound_fx_volume = last_sound_fx_volume;
        soundfx_on = 1;
    }
    click_menu_choice(*this);
}

void obj_title::switch_music() {
    if (music == 1) {
        last_music_volume = music_volume;
        music = 0;
        music_volume = 0;
    } else if (music == 0) {
        music_volume = last_music_volume;
        music = 1;
    }
    click_menu_choice(*this);
}

void obj_title::switch_full_screen() {
    if (fullscreen == 1) fullscreen = 0;
    else if (fullscreen == 0) fullscreen = 1;
    click_menu_choice(*this);
    gm::window_set_fullscreen(!gm::window_get_fullscreen());
}

void obj_title::wheel_volumes(real step) {
    if (screen_displaying != screen_audio) return;
    auto notch = [step](real& volume) {
        if (step > 0 && volume <= 99) volume += 1;
        if (step < 0 && volume >= 1) volume -= 1;
    };
    if (menu_chosing == 2) notch(sound_fx_volume);
    if (menu_chosing == 4) notch(music_volume);
}
