#pragma once
// The older player template and its scripts, which the game keeps but no floor uses: the
// template walks with WASD and levels the statistics object up when it touches the player's
// body; two example objects do nothing. A test room shows them (player_template).

#include "player/move.h"
#include "runtime/instance.h"

inline constexpr int scr_move_state_index = 129;
inline constexpr int scr_attack_state_index = 130;

class obj_player_get_rid : public gm::Instance {
public:
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void animation_end() override;
    void draw() override;
    void collide_player_body(gm::Instance& other);

    gm::real hp = 0, spd = 0, hspd = 0, vspd = 0, len = 0;
    gm::real xaxis = 0, yaxis = 0, dir = 0, attacked = 0;
    gm::real state = 0, face = 0;
    bool right_key = false, left_key = false, up_key = false, down_key = false;
    bool dash_key = false, attack_key = false;
    int k_right = 0, k_left = 0, k_up = 0, k_down = 0;

private:
    mover_speeds speeds_;
};

class obj_example2 : public gm::Instance {
public:
    void create() override { any_variable = 0; }
    gm::real any_variable = 0;
};

// Keyboard (and pad 0, when connected) into the template's input variables.
void scr_get_input(obj_player_get_rid& self);
// One dash step of the template's physics body along its facing.
void scr_dash_state(obj_player_get_rid& self);
// Kept empty, as the template left them.
void scr_move_state();
void scr_attack_state();
void scr_get_face();

void define_player_template_objects();
// The test room: the template on a walled floor, the statistics and example objects, and
// the older inventory scripts on P. Returns the room.
int add_player_template_room();
