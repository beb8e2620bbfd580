// The title's Draw event: the screen shown, its companions and the hover test.

#include "frontend/title_companions.h"
#include "frontend/obj_title.h"
#include "frontend/title_screens.h"
#include "frontend/title_sounds.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/window.h"
#include "runtime/point_tests.h"
#include "runtime/input.h"
#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/number_text.h"
#include "runtime/world.h"
#include "assets/sprite_index.h"
#include "startup/object_indices.h"

namespace {

// Makes the switch icon when the screen has none yet, then shows the setting on it.
void show_switch(int obj, gm::real x, gm::real y, bool on) {
    // Draw runs every frame, so without this test each frame would add another icon on the same
    // spot.
    if (!gm::instance_exists(obj)) gm::instance_create_depth(x, y, 0, obj);
    // Set again on every call, so a press that flips the setting shows on the next frame drawn:
    // frame 1 for on, 0 for off.
    gm::for_each(obj, [on](gm::Instance& icon) { icon.image_index = on ? 1 : 0; });
}

// Ten pixels past the end of the line's text: an option at x 100 with x_length 80 puts its switch
// at 190.
gm::real switch_x(const MenuText& option) { return option.x + option.x_length + 10; }
gm::real switch_y(const MenuText& option) { return option.y + 10; }

void tint_information_icon(int colour) {
    gm::for_each(obj_index::obj_information_icon,
                 [colour](gm::Instance& icon) { icon.image_blend = colour; });
}

}  // namespace

// screen_play has no branch, so this event draws nothing once PLAY's target is set.
void obj_title::draw() {
    if (screen_displaying == screen_title) draw_title_screen();
    if (screen_displaying == screen_quit) draw_quit_screen();
    if (screen_displaying == screen_options) draw_options_screen();
    if (screen_displaying == screen_audio) draw_audio_screen();
    if (screen_displaying == screen_video) draw_video_screen();
    if (screen_displaying == screen_exit) gm::game_end();
}

// Call it after the screen's lines are drawn and before any hover outline: it replaces menu_font,
// which each screen sets again first, and sets the buffer that the outlines use as their margin.
void obj_title::start_hover_test() {
    gm::draw_set_font(font_after_menu);
    gm::draw_set_colour(menu_white);
    display_menu_and_screen();
    buffer = 8;
}

// The first match in list order wins, so at most one option counts as hovered even if two areas
// overlapped.
std::optional<obj_title::Option> obj_title::hovered(std::initializer_list<Option> options) const {
    for (const Option& option : options)
        if (menu_text_hovered(*option.text)) return option;
    return std::nullopt;
}

void obj_title::show_hover(const Option& option) {
    draw_menu_outline(*option.text, buffer);
    // press_option compares this code with its rows, so the number paired with a text here must
    // agree with the row in menu_rows.
    menu_chosing = option.code;
    // Called on every hovered frame; the latch in the sound function keeps it to one sound per
    // hover.
    hover_over_choice_audio(*this);
}

void obj_title::hover_options(std::initializer_list<Option> options) {
    if (std::optional<Option> found = hovered(options)) {
        show_hover(*found);
        return;
    }
    // No menu row has code 0, so a press away from the options does nothing.
    menu_chosing = 0;
    hover_off_choice_audio(*this);
}

void obj_title::draw_title_screen() {
    if (!gm::instance_exists(obj_index::obj_spinning_building)) {
        gm::instance_create_depth(gm::room_width() / 2 - 50, gm::room_height() / 2, 0,
                                  obj_index::obj_spinning_building);
        // Started only together with the building, once per screen. Setting the alarm on every
        // frame would keep restarting its countdown, and it would never run out.
        alarm[0] = speed_of_twinkles;
    }
    if (!gm::instance_exists(obj_index::obj_information_icon))
        gm::instance_create_depth(20, gm::room_height() - 42, 0, obj_index::obj_information_icon);

    gm::draw_set_font(menu_font);
    for (const MenuText* text : {&title_logo, &title_options1, &title_options2, &title_options3})
        draw_menu_text(*text);
    start_hover_test();

    // This screen does not use hover_options because the information icon must be tested after the
    // text options and before the hover is given up.
    if (std::optional<Option> found =
            hovered({{&title_options1, 1}, {&title_options2, 2}, {&title_options3, 3}})) {
        show_hover(*found);
        return;
    }
    gm::Instance* icon = gm::first_of(obj_index::obj_information_icon);
    // The width serves for both sides, so the hover area is a square that starts at the icon's
    // position.
    const gm::real side = gm::sprite_get_width(spr::spr_information_icon);
    if (icon && gm::point_in_rectangle(gm::mouse_x(), gm::mouse_y(), icon->x, icon->y,
                                       icon->x + side, icon->y + side)) {
        // An outline only, wider than the hover area by buffer on each side: with buffer 8, an
        // icon at x 20 and 32 wide is framed from 12 to 60.
        gm::draw_rectangle_colour(icon->x - buffer, icon->y - buffer, icon->x + side + buffer,
                                  icon->y + side + buffer, menu_white, menu_white, menu_white,
                                  menu_red, true);
        // Code 4 on this screen is the row that opens the instructions.
        menu_chosing = 4;
        hover_over_choice_audio(*this);
        tint_information_icon(gm::make_colour_rgb(255, 150, 150));
        return;
    }
    // Leaving the title's options lets a hover sound still playing finish.
    menu_chosing = 0;
    // Only the hover latch is cleared, so the next option can sound; hover_off_choice_audio would
    // also stop the sound and clear the click latch.
    menu_audio_playing = 0;
    // White is the neutral blend and gives the sprite its own colours back.
    tint_information_icon(gm::make_colour_rgb(255, 255, 255));
}

void obj_title::draw_quit_screen() {
    gm::draw_set_font(menu_font);
    for (const MenuText* text : {&quit_logo, &quit_options1, &quit_options2, &quit_options3})
        draw_menu_text(*text);
    start_hover_test();
    // quit_options1 is drawn but cannot be chosen, so the codes run one behind the names:
    // quit_options2 is 1 and quit_options3 is 2.
    hover_options({{&quit_options2, 1}, {&quit_options3, 2}});
}

void obj_title::draw_options_screen() {
    gm::draw_set_font(menu_font);
    for (const MenuText* text : {&options_logo, &options_options1, &options_options2,
                                 &options_options3, &options_options4})
        draw_menu_text(*text);
    start_hover_test();
    hover_options({{&options_options1, 1}, {&options_options2, 2}, {&options_options3, 3},
                   {&options_options4, 4}});
}

void obj_title::draw_audio_screen() {
    gm::draw_set_font(menu_font);
    draw_menu_text(audio_logo);
    draw_menu_text(audio_options1);
    show_switch(obj_index::obj_sound_fx_on_off, switch_x(audio_options1), switch_y(audio_options1),
                soundfx_on == 1);
    // The volume is read afresh each frame, so a wheel notch over this line shows at once: from 40
    // to 41 the ending changes from " :40" to " :41".
    draw_menu_text(audio_options2, " :" + gm::string(sound_fx_volume));
    draw_menu_text(audio_options3);
    show_switch(obj_index::obj_music_on_off, switch_x(audio_options3), switch_y(audio_options3),
                music == 1);
    draw_menu_text(audio_options4, " :" + gm::string(music_volume));
    draw_menu_text(audio_options5);
    start_hover_test();
    hover_options({{&audio_options1, 1}, {&audio_options2, 2}, {&audio_options3, 3},
                   {&audio_options4, 4}, {&audio_options5, 5}});
}

void obj_title::draw_video_screen() {
    gm::draw_set_font(menu_font);
    draw_menu_text(video_logo);
    draw_menu_text(video_options1);
    // The switch shows the window as it is, which the full-screen key of the system may
    // have changed behind the menu's back.
    show_switch(obj_index::obj_fullscreen_on_off, switch_x(video_options1),
                switch_y(video_options1), gm::window_get_fullscreen());
    draw_menu_text(video_options2);
    start_hover_test();
    hover_options({{&video_options1, 1}, {&video_options2, 2}});
}
