#pragma once
// The walking enemies and the friendly character: what each holds, their first state, the
// registry check that keeps a killed enemy's place empty, the per-step run of the state, the
// death test, the slow recovery of speed after frost hits, and the debug drawing.

#include <string>

#include "weapons/damage_fields.h"
#include "player/move.h"
#include "runtime/instance.h"

// The common parent of the walking enemies and the turret bodies: the kind shots hit.
class obj_enemy_parent : public gm::Instance {};

// What a walker holds; the enemies and the friendly character start alike and differ in
// their first state. The state scripts read and write these on the walker they run in.
struct walker_stats : has_health, frost_speeds, mover_speeds {
    std::string my_id;
    std::string state_text;
    int state = -1;
    gm::real sight_range = 0, attack_range = 0;
    gm::real max_frames = 0;
    gm::real chance_of_walking = 0;   // the idle state's roll
    gm::real shall_I_change = 0;      // the aimless walk's roll
    gm::real quickchange = 0;         // the walking states' roll
    // The chase's one path, made at its first plan, refilled by every later plan and deleted
    // with the walker, so a long chase holds one path however often it plans.
    int mypath = -1;
};

// Ends the walker's path and deletes it (nothing when it has none).
void release_walker_path(gm::Instance& self, walker_stats& walker);

class obj_enemy_room1 : public obj_enemy_parent, public walker_stats {
public:
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw_end() override;
    void clean_up() override;
};

// Placed by no code of the game; it draws its state and health always, over its sprite.
class obj_enemy_room2 : public obj_enemy_parent, public walker_stats {
public:
    void create() override;
    void step() override;
    void draw() override;
    void clean_up() override;
};

// Never dies: its Step has no health test.
class obj_goodguy_room1 : public gm::Instance, public walker_stats {
public:
    void create() override;
    void alarm_event(int n) override;
    void step() override;
    void draw_end() override;
    void clean_up() override;
};

// Adds the enemy parent, both walking enemies and the friendly character to the object table.
void define_walkers();
