#pragma once
// The title room's decorations and icons. The title's Draw event makes them for the screen
// it shows; none outlives a room change, so each screen starts with its own.

#include "runtime/instance.h"

class obj_spinning_building : public gm::Instance {
public:
    void create() override;
};

// Twinkles flash once around the title text and go.
class obj_twinkle : public gm::Instance {
public:
    void create() override;
    void animation_end() override;
};
class obj_twinkle_small : public obj_twinkle {};
class obj_twinkle_big : public obj_twinkle {};

// The information icon and the three on/off switches have no events of their own: the
// title tints the icon and sets the switches' frames.
class obj_information_icon : public gm::Instance {};
class obj_sound_fx_on_off : public gm::Instance {};
class obj_music_on_off : public gm::Instance {};
class obj_fullscreen_on_off : public gm::Instance {};

// Objects only a room could place; no room of the game does. The full-screen check's
// Create, Step and F11 release do nothing; the settings applier starts at step 0.
class fullscreenCheck : public gm::Instance {
public:
    void create() override {}
    void step() override {}
    void key_released(int) override {}   // its F11 (122) release event does nothing
};
class obj_apply_settings : public gm::Instance {
public:
    void create() override { step_number = 0; }
    void step() override {}
    gm::real step_number = 0;
};

// Each screen's drawing calls it once a frame; it does nothing.
void display_menu_and_screen();

void define_title_companions();
