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

void define_title_companions();
