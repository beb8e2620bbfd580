#pragma once
// The room table: rooms in the game's fixed order (0, 1, 2 ...) plus rooms added at run
// time. A room change requested during a step happens at its end; the last request wins and
// going to the current room restarts it. Entering a room: its placed instances are created
// in order (PreCreate, Create), then its creation code runs, then Room Start reaches every
// instance.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/real.h"

namespace gm {

struct RoomView {
    bool visible = false;
    real xport = 0, yport = 0, wport = 1024, hport = 576;
    int camera = -1;
};

struct PlacedInstance {
    int object = -1;
    real x = 0, y = 0;
};

struct RoomDef {
    std::string name{};
    real width = 1024, height = 576;
    bool persistent = false;
    int background_colour = 0;
    bool background_visible = true;
    bool views_enabled = false;
    std::array<RoomView, 8> views{};
    std::vector<PlacedInstance> instances{};
    std::function<void()> creation_code{};
};

// Puts a room at a fixed index of the table (the game's own rooms).
void room_define(int index, RoomDef def);
int room_add();   // a new empty room after the others; returns its index
bool room_exists(int r);
int room_count();   // rooms defined, for leak checks
std::string room_get_name(int r);   // "<undefined>" for no room

void room_goto(int r);
void room_goto_next();
void room_goto_previous();
void room_restart();
int room_next(int r);       // -1 when none
int room_previous(int r);   // -1 when none

void room_set_width(int r, real w);
void room_set_height(int r, real h);
void room_set_persistent(int r, bool persistent);
void room_set_background_colour(int r, int colour, bool shown);
void room_set_view_enabled(int r, bool enabled);
void room_set_viewport(int r, int view, bool visible, real x, real y, real w, real h);
void room_set_camera(int r, int view, int camera);
int room_get_camera(int r, int view);   // -1 for none
void room_instance_add(int r, real x, real y, int obj);

// The current room and its size; room_speed is steps per second (60).
int room();
real room_width();
real room_height();
real room_speed();
void room_speed_set(real steps_per_second);

// Starts the run in room 0 (or first_room): its instances, Game Start, creation code, Room
// Start. Called once by the program before the first step.
void game_begin(int first_room = 0);
// Requests the end of the run; honoured at the end of the current step (Game End events).
void game_end();
// Requests a fresh run from the first room at the end of the current step.
void game_restart();
bool game_has_ended();

}  // namespace gm
