// One step of a stocked floor while 20 or 100 walking enemies chase the player and 5 turrets
// fire at them, against the same floor with its own enemies and turrets removed. Game logic
// only: no renderer is set, so drawing costs nothing here. The goal is the enemies' and
// turrets' part of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "assets/enemy_sprites.h"
#include "assets/player_sprites.h"
#include "assets/score_sprites.h"
#include "assets/weapon_sprites.h"
#include "assets/world_sprites.h"
#include "enemies/state_script_index.h"
#include "enemies/turrets.h"
#include "enemies/walkers.h"
#include "game/floor_objects.h"
#include "level/generator/create_room.h"
#include "player/obj_player.h"
#include "runtime/console.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

struct placed {
    int id;
    gm::real x, y;
};

obj_player* build_floor() {
    gm::world().reset();
    myglobal = myglobal_store{};
    myglobal_create(myglobal);
    gm::random_set_deterministic(true);
    assets::register_world_sprites();
    assets::register_weapon_sprites();
    assets::register_enemy_sprites();
    assets::register_score_sprites();
    register_player_sprites();
    gm::random_set_seed(3189619536);
    define_floor_objects();
    create_room();
    gm::game_begin(myglobal.level_room);
    gm::step_frame();
    for (int kind : {obj_index::obj_enemy_room1, obj_index::obj_goodguy_room1, obj_index::obj_turret_parent})
        gm::instance_destroy(kind);
    gm::step_frame();
    myglobal.godmode = 1;
    return gm::first_of<obj_player>(obj_index::obj_player);
}

bool free_cell(int c, int r) { return gm::mp_grid_get_cell(myglobal.playinglevel_grid, c, r) == 0; }

// Enemies on the free cells nearest the player, ring by ring from three tiles out, chasing:
// each sees far enough to keep chasing from its cell, so the crowd presses in on the player.
std::vector<placed> place_chasers(const obj_player& p, size_t count) {
    std::vector<placed> chasers;
    const int pc = gm::floor(p.x / 32).to_int(), pr = gm::floor(p.y / 32).to_int();
    for (int ring = 3; ring < 40 && chasers.size() < count; ++ring)
        for (int dr = -ring; dr <= ring && chasers.size() < count; ++dr)
            for (int dc = -ring; dc <= ring && chasers.size() < count; ++dc) {
                if (std::max(std::abs(dc), std::abs(dr)) != ring || !free_cell(pc + dc, pr + dr)) continue;
                const gm::real x = (pc + dc) * 32 + 16, y = (pr + dr) * 32 + 16;
                const int id = gm::instance_create_depth(x, y, 0, obj_index::obj_enemy_room1);
                auto* e = gm::find<obj_enemy_room1>(id);
                e->sight_range = std::max(180, 32 * ring + 32);
                e->state = script_index::scr_enemy_chase;
                chasers.push_back({id, x, y});
            }
    return chasers;
}

// Five turrets about the player, attacking, each gun's arc wide open toward them.
void place_turrets(const obj_player& p) {
    for (int i = 0; i < 5; ++i) {
        const gm::real dir = i * 72;
        const gm::real x = p.x + gm::lengthdir_x(96, dir), y = p.y + gm::lengthdir_y(96, dir);
        gm::instance_destroy(obj_index::obj_turretData);
        auto* data = gm::find<obj_turretData>(gm::instance_create_depth(0, 0, 0, obj_index::obj_turretData));
        data->passed_my_angle = dir + 180;
        data->passed_my_min_angle = dir;
        data->passed_my_max_angle = dir + 360;
        data->passed_turn_speed = 1;
        data->passed_sight_range = 300;
        data->passed_attack_range = 150;
        auto* body = gm::find<obj_turretBase>(gm::instance_create_depth(x, y, 0, obj_index::obj_turretBase));
        body->state = script_index::scr_enemy_fixed_attack;
    }
}

// Times the step alone; every 30 steps the chasers go back to their places (untimed), so
// they keep chasing instead of settling into attacks.
void run_steps(benchmark::State& state, const std::vector<placed>& chasers) {
    int n = 0;
    for (auto _ : state) {
        if (++n % 30 == 0)
            for (const placed& c : chasers)
                if (auto* e = gm::find<obj_enemy_room1>(c.id)) {
                    e->path_end();
                    e->x = c.x;
                    e->y = c.y;
                    e->state = script_index::scr_enemy_chase;
                }
        const auto start = std::chrono::steady_clock::now();
        gm::step_frame();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_FloorStepChasersFiveTurrets(benchmark::State& state) {
    gm::console_set_capture([](const std::string&) {});
    obj_player* p = build_floor();
    const std::vector<placed> chasers = place_chasers(*p, static_cast<size_t>(state.range(0)));
    place_turrets(*p);
    run_steps(state, chasers);
    state.counters["chasers"] = static_cast<double>(chasers.size());
    state.counters["bullets"] = gm::instance_number(obj_index::obj_projectile);
    gm::world().reset();
}
BENCHMARK(BM_FloorStepChasersFiveTurrets)->ArgName("chasers")->Arg(20)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FloorStepWithoutEnemies(benchmark::State& state) {
    gm::console_set_capture([](const std::string&) {});
    build_floor();
    run_steps(state, {});
    gm::world().reset();
}
BENCHMARK(BM_FloorStepWithoutEnemies)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
