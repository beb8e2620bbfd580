#pragma once
// The title screen's controller: one menu screen at a time, its settings, the hover test and
// what a press does. It lives through the fades' restarts of the title room and ends when
// the start room takes the run on.

#include <initializer_list>
#include <optional>

#include "frontend/menu_text.h"
#include "runtime/instance.h"

class obj_title : public gm::Instance {
public:
    using real = gm::real;

    // Screen and settings.
    real screen_displaying = 0;
    real menu_chosing = 0;
    real fade_speed = 1.5;   // seconds per half of a screen fade
    real soundfx_on = 1;
    real music = 1;
    real sound_fx_volume = 100;
    real music_volume = 100;
    real last_sound_fx_volume = 100;
    real last_music_volume = 100;
    real fullscreen = 0;
    real menu_audio_playing = 0;
    real click_audio_playing = 0;

    // Layout, measured once in the menu font.
    MenuText title_logo, title_options1, title_options2, title_options3;
    MenuText options_logo, options_options1, options_options2, options_options3, options_options4;
    MenuText quit_logo, quit_options1, quit_options2, quit_options3;
    MenuText audio_logo, audio_options1, audio_options2, audio_options3, audio_options4,
        audio_options5;
    MenuText video_logo, video_options1, video_options2;
    real buffer = 8;   // side margin of the hover outline
    real speed_of_twinkles = 30;
    real spacer_around_logo = 20;
    real star = -1, xpos = 0, ypos = 0;   // the latest twinkle
    int obj = gm::noone;                  // the latest fade

    void pre_create() override;
    void create() override;
    void draw() override;
    void alarm_event(int n) override;
    void mouse_event(const gm::MouseEvent& e) override;
    void key_pressed(int vk) override;

private:
    struct Option {
        const MenuText* text;
        int code;
    };
    void draw_title_screen();
    void draw_quit_screen();
    void draw_options_screen();
    void draw_audio_screen();
    void draw_video_screen();
    void start_hover_test();
    std::optional<Option> hovered(std::initializer_list<Option> options) const;
    void show_hover(const Option& option);
    // The hover test of every screen but the title: the first option under the mouse, or
    // none, which stops the hover sound.
    void hover_options(std::initializer_list<Option> options);

    void press_option();
    void switch_sound_fx();
    void switch_music();
    void switch_full_screen();
    void wheel_volumes(real step);
};
