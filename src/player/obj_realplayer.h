#pragma once
// The avatar: the player as seen. It stands on obj_player every step, faces the player's
// facing, zooms the follow camera with the Up and Down arrows, pauses on P (or on lost focus
// when asked to) and writes the stage and floor on the screen.

#include "runtime/instance.h"

class obj_realplayer : public gm::Instance {
public:
    void step() override;
    void key_held(int vk) override;
    void key_pressed(int vk) override;
    void draw_gui() override;

    // Zoom working values.
    gm::real mvw = 0, mvh = 0, ratio = 0;
    gm::real zoom_levelw = 0, zoom_levelh = 0;
    gm::real pause_me = gm::noone;

private:
    void zoom_by(gm::real change);
};

// The path tool's double of the player; one at a time.
class obj_realplayer_debug : public gm::Instance {
public:
    void create() override;
    void step() override;
    void clean_up() override;

    int path = -1;   // the path walker's route for this body (it owns it)
};

// Adds obj_realplayer and obj_realplayer_debug to the object table.
void define_avatar_objects();
