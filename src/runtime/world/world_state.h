#pragma once
// The world's private state, shared by the world's own units. Nothing outside
// src/runtime/world includes this.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "runtime/input.h"
#include "runtime/layers.h"
#include "runtime/objects.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/scripts.h"
#include "runtime/sprites.h"
#include "runtime/world.h"
#include "runtime/world/mask_grid.h"

namespace gm {

struct ButtonState {
    bool held = false, pressed = false, released = false;
};

// What arrived since the last step, and what the current step sees.
struct InputState {
    std::array<bool, key_code_count> key_down{};        // physical state, as fed
    std::array<bool, key_code_count> key_went_down{};   // since the last step
    std::array<bool, key_code_count> key_went_up{};
    std::array<bool, key_code_count> key_simulated{};
    std::array<ButtonState, key_code_count> keys{};     // as this step sees them
    std::array<bool, 4> button_down{}, button_went_down{}, button_went_up{};
    std::array<ButtonState, 4> buttons{};
    int wheel_pending = 0;
    bool wheel_up = false, wheel_down = false;
    real surface_x = 0, surface_y = 0;
    struct Pad {
        bool connected = false;
        real deadzone = 0;
        std::array<bool, 20> down{}, went_down{}, went_up{};
        std::array<ButtonState, 20> buttons{};
        std::array<real, 4> axes{};
    };
    std::array<Pad, gamepad_slots> pads{};
    bool focus = true;
    real delta_time_us = 1000000.0 / 60.0;
};

struct ObjectRecord {
    bool defined = false;
    ObjectDef def;
    std::vector<int> family;                     // itself and its descendants
    std::vector<CollisionHandler> collisions;    // own, then inherited
};

struct RoomRecord {
    bool defined = false;
    RoomDef def;
};

struct LayerRecord {
    bool live = false;
    Layer layer;
};

struct TilemapRecord {
    bool live = false;
    Tilemap map;
};

struct ScriptRecord {
    bool defined = false;
    std::string name;
    ScriptFn fn;
};

struct World::Impl {
    // Definitions.
    std::vector<ObjectRecord> objects;
    bool families_dirty = true;
    std::vector<SpriteDef> sprites;
    std::vector<bool> sprite_defined;
    std::vector<RoomRecord> rooms;
    std::vector<ScriptRecord> scripts;

    // Run state.
    int next_id = first_instance_id;
    std::vector<std::vector<Instance*>> by_object;   // live and destroyed, by id
    std::vector<std::unique_ptr<Instance>> graveyard;  // replaced by instance_change
    struct Context { Instance* self; Instance* other; };
    std::vector<Context> context;
    std::vector<LayerRecord> layers;
    std::vector<TilemapRecord> tilemaps;
    MaskIndex masks;
    std::vector<Instance*> near_scratch;   // find_near's candidates; its fn never queries
    std::vector<Instance*> step_scratch;   // a potential step's candidates, for its tries
    InputState input;
    Renderer* renderer = nullptr;

    int current_room = -1;
    int room_request = -1;
    bool end_requested = false;
    bool restart_requested = false;
    bool ended = false;
    int first_room = 0;
    size_t rooms_of_setup = 0;   // the rooms defined before the run; later ones are the run's
    real room_speed = 60;

    void rebuild_families();
    const std::vector<int>& family_of(int obj);
    ObjectRecord* object(int obj);
    RoomRecord* room_record(int r);
};

struct WorldAccess {
    static World::Impl& of(World& w) { return *w.impl_; }
    static std::vector<std::unique_ptr<Instance>>& instances(World& w) { return w.instances_; }
    static bool& was_outside(Instance& inst) { return inst.was_outside_; }
    static MaskFiling& filing(Instance& inst) { return inst.filing_; }
    static MaskShape& mask_shape(const Instance& inst) { return inst.mask_shape_; }
    static real& path_xoffset(Instance& inst) { return inst.path_xoffset_; }
    static real& path_yoffset(Instance& inst) { return inst.path_yoffset_; }
};

inline World::Impl& state() { return WorldAccess::of(world()); }

// Shared by the world's units.
void enter_room(int r, bool game_starting);    // rooms.cpp
void finish_step_requests();                   // rooms.cpp: room change, end, restart
void dispatch_collisions();                    // collision_events.cpp
void move_instances();                         // motion.cpp
void follow_camera();                          // camera_follow.cpp
void draw_frame();                             // draw.cpp

// How many times the sprite definitions changed in the process (a sprite defined, the world
// reset): a mask worked out under one count still holds while the count is the same.
unsigned long long sprite_definitions_made();   // sprites.cpp
void sprite_definitions_changed();              // sprites.cpp

// The box of an instance's mask where it stands, or at (px, py).
Box instance_box(const Instance& inst);
Box instance_box_at(const Instance& inst, real px, real py);

// Visits the live instances of target in creation order until fn returns true; returns the
// instance fn stopped at, or nullptr.
Instance* find_in_target(int target, const std::function<bool(Instance&)>& fn);
// The same answer, for an fn that accepts only instances whose masks meet area and asks no
// query itself: asks only the instances the index of masks has near it.
Instance* find_near(int target, const Box& area, const std::function<bool(Instance&)>& fn);

}  // namespace gm
