#pragma once
// A small floor for the player's tests: a grid of floor cells walled round its edge (and
// wherever a test puts a wall), the player's objects and sprites, counting stand-ins for the
// shot objects of the weapon table, office chairs, wall markers and an inventory.

#include <gtest/gtest.h>

#include <map>

#include "assets/player_sprites.h"
#include "inventory/array_inventory_cells.h"
#include "inventory/inventory_strip.h"
#include "inventory/obj_ground_item.h"
#include "player/obj_player.h"
#include "player/player_objects.h"
#include "runtime/ds_grid.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/random.h"
#include "runtime/sprites.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace player_fixture {

inline constexpr int tiles_across = 20, tiles_down = 15;
inline constexpr int spr_tile = 900, spr_chair = 901;
inline constexpr int obj_yellow_key = 300;
inline constexpr gm::real floor_code = -5, wall_code = -6;

// Every shot made, by object index.
inline std::map<int, int>& shots() {
    static std::map<int, int> made;
    return made;
}
struct counted_shot : gm::Instance {
    void create() override { ++shots()[object_index]; }
};

// The inventory as the level room holds it, with the strip's Step and Draw GUI.
struct test_inventory : gm::Instance, array_inventory_cells {
    test_inventory() {
        sprite.assign(207, -1);
        for (auto [id, picture] : {std::pair{0, 45}, {101, 39}, {102, 40}, {103, 41}, {104, 42}, {201, 54}, {202, 56}})
            sprite[id] = picture;
    }
    void step() override { inventory_strip_step(*this, actions()); }
    void draw_gui() override { inventory_strip_draw_gui(*this); }
    strip_actions actions() {
        return {.drop_item = [](gm::real id) { drop_ground_item(id, gm::mouse_x(), gm::mouse_y(), 32); },
                .item_action_left = [this] { hints.push_back(item.to_int()); },
                .item_action_right = [this] { hints.push_back(item.to_int()); }};
    }
    std::vector<int> hints;
};

// A key lying on the floor: touching the player puts it in the first free cell.
struct test_key : gm::Instance {
    void touch_player(gm::Instance&) {
        instance_destroy();
        auto* inv = gm::first_of<array_inventory_cells>(obj_index::obj_inventory);
        for (gm::real cell = 1; inv && cell <= inv->total_slots; cell += 1)
            if (inv->cell(cell) == 0) {
                inv->set_cell(cell, 104);
                return;
            }
    }
};

class PlayerWorld : public ::testing::Test {
protected:
    PlayerWorld() {
        gm::world().reset();
        gm::random_set_deterministic(true);
        myglobal = myglobal_store{};
        global = global_store{};
        myglobal.weaponArray = weapon_table_rows();
        myglobal.amount_of_weapons = 6;
        shots().clear();
        register_player_sprites();
        define_player_objects();
        define_obj_ground_item();
        gm::SpriteDef tile;
        tile.width = tile.height = 32;
        gm::sprite_define(spr_tile, tile);
        gm::SpriteDef chair;
        chair.width = chair.height = 24;
        gm::sprite_define(spr_chair, chair);
        gm::define_object<gm::Instance>({.index = obj_index::obj_impassable, .name = "obj_impassable", .sprite = spr_tile});
        gm::define_object<gm::Instance>({.index = obj_index::obj_passable, .name = "obj_passable", .sprite = spr_tile});
        gm::define_object<gm::Instance>({.index = obj_index::obj_comp_chair, .name = "obj_comp_chair", .sprite = spr_chair});
        gm::define_object<test_inventory>({.index = obj_index::obj_inventory, .name = "obj_inventory"});
        gm::define_object<test_key>({.index = obj_yellow_key, .name = "obj_yellow_key", .sprite = spr_tile,
                                     .collisions = {gm::on_collision(obj_index::obj_player, &test_key::touch_player)}});
        for (const weapon_row& row : myglobal.weaponArray) {
            const int obj = row.col_projectile.to_int();
            gm::define_object<counted_shot>({.index = obj, .name = "shot" + std::to_string(obj)});
        }
        myglobal.whole_screen_grid = gm::ds_grid_create(tiles_across, tiles_down);
        gm::ds_grid_set_region(myglobal.whole_screen_grid, 0, 0, tiles_across - 1, tiles_down - 1, wall_code);
        gm::ds_grid_set_region(myglobal.whole_screen_grid, 1, 1, tiles_across - 2, tiles_down - 2, floor_code);
    }
    ~PlayerWorld() override {
        gm::ds_grid_destroy(myglobal.whole_screen_grid);
        gm::input_reset();
        gm::world().reset();
    }

    void wall_at_tile(int column, int row) { gm::ds_grid_set(myglobal.whole_screen_grid, column, row, wall_code); }

    obj_player& place_player(gm::real x, gm::real y) {
        const int id = gm::instance_create_depth(x, y, 0, obj_index::obj_player);
        return *gm::find<obj_player>(id);
    }
    obj_player* player() { return gm::first_of<obj_player>(obj_index::obj_player); }

    void steps(int n) {
        for (int i = 0; i < n; ++i) gm::step_frame();
    }
    // One step with the key held down from its start; the key stays down afterwards.
    void hold(int vk) { gm::feed_key_down(vk); }
    void let_go(int vk) { gm::feed_key_up(vk); }
    void press_once(int vk) {
        gm::feed_key_down(vk);
        gm::step_frame();
        gm::feed_key_up(vk);
    }
};

}  // namespace player_fixture
