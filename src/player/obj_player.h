#pragma once
// The body the player controls, one per floor. Its Step is the one driver of player control:
// companions, the active control scheme, the gamepad, the I, C and V keys, the crosshair and
// weapon panel, the death test and the pad's fire and weapon buttons. It draws only debug
// marks; what is seen of the player is the avatar obj_realplayer.

#include <string>

#include "player/gamepad_input.h"
#include "player/move.h"
#include "runtime/instance.h"
#include "runtime/value.h"

class obj_player : public gm::Instance, public mover_speeds, public gamepad_state {
public:
    void create() override;
    void destroy() override;
    void step() override;
    void alarm_event(int n) override;
    void draw() override;
    void key_held(int vk) override;
    void key_pressed(int vk) override;
    void key_released(int vk) override;
    void mouse_event(const gm::MouseEvent& e) override;
    void path_ended() override;
    void clean_up() override;

    gm::real hp = 10;
    gm::real firing = 0;          // 1 while the fire cool-down runs (alarm 1)
    gm::real trigger_alarm = 0;   // set by the question box each frame it draws
    gm::real surround_distance = 15;
    gm::real playerspeed = 0;     // pixels per step of one held movement key
    int path2 = -1;               // the path walker's route for this body (it owns it)

    // Chair carrying.
    gm::real grabbing = 0;
    gm::real created = 0;
    gm::Value new_placed_object = gm::noone;   // the carried chair's object name, or noone
    gm::real grabbing_object = gm::noone;
    gm::real first_distance = 0;
    gm::real obj_dist = 0;
    std::string disp_string;
    gm::real distance = 0;
    gm::real newposx = 0, newposy = 0;

    // Gamepad bookkeeping and stick directions.
    gm::real gp_num = 0;
    gm::real analogup = 0, analogdown = 0, analogleft = 0, analogright = 0;

private:
    void place_companions();
    // The avatar and the detectors belong to the player that made them; a second player that
    // removes itself at once must not take them along.
    bool owns_companions_ = false;
};

// Adds obj_player to the object table.
void define_obj_player();
