/*
 * Gives each world test an empty world, an empty log and the same set of registered objects. SetUp
 * resets the world first and registers afterwards, so a test that resets the world itself calls
 * define_fixtures again. Logger turns the events it gets into lines of the form name:event, and
 * tests compare the end of that log to check order. The Block family leaves its events unlogged,
 * apart from the shot's hits, and serves for collisions. Lines from creating instances are logged
 * too, so a test interested in one frame clears the log just before it.
 */
#pragma once
// Small fixture objects for the world's tests: every event they receive goes to one log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/input.h"
#include "runtime/layers.h"
#include "runtime/path.h"
#include "runtime/scripts.h"
#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"

namespace fixture {

// One vector is shared by all callers in the program and lives as long as it runs, which is why
// SetUp empties it.
inline std::vector<std::string>& log() {
    static std::vector<std::string> lines;
    return lines;
}
inline void note(const std::string& what) { log().push_back(what); }

enum : int { obj_logger = 1, obj_block = 2, obj_wall = 3, obj_wall_child = 4, obj_shot = 5,
             obj_target = 6, obj_other_kind = 7, obj_keeper = 8, obj_self_destroyer = 9,
             obj_creator = 10 };
enum : int { spr_box = 0 };

struct Logger : gm::Instance {
    std::string name = "logger";
    void create() override { note(name + ":create"); }
    void begin_step() override { note(name + ":begin_step"); }
    void alarm_event(int n) override { note(name + ":alarm" + std::to_string(n)); }
    // Calls for the any-key code are dropped here and in the two below, so the log shows specific
    // keys only.
    void key_held(int vk) override { if (vk != gm::vk_anykey) note(name + ":key_held" + std::to_string(vk)); }
    void key_pressed(int vk) override { if (vk != gm::vk_anykey) note(name + ":key_pressed" + std::to_string(vk)); }
    void key_released(int vk) override { if (vk != gm::vk_anykey) note(name + ":key_released" + std::to_string(vk)); }
    void mouse_event(const gm::MouseEvent& e) override {
        // Other mouse events, such as releases, leave no line.
        if (e.global && e.kind == gm::MouseEventKind::pressed) note(name + ":global_press" + std::to_string(e.button));
    }
    void step() override { note(name + ":step"); }
    void animation_end() override { note(name + ":animation_end"); }
    void end_step() override { note(name + ":end_step"); }
    void draw() override { note(name + ":draw"); }
    void draw_end() override { note(name + ":draw_end"); }
    void draw_gui() override { note(name + ":draw_gui"); }
    void room_start() override { note(name + ":room_start"); }
    void room_end() override { note(name + ":room_end"); }
    void destroy() override { note(name + ":destroy"); }
    void clean_up() override { note(name + ":clean_up"); }
};

struct Block : gm::Instance {
    int hits = 0;
    // Overridden to draw nothing, so these objects need no picture on screen to take part in
    // collisions.
    void draw() override {}
};

struct Wall : Block {};
// The C++ base only shares code. That a wall child counts as a wall for queries comes from the
// parent given when the object is defined.
struct WallChild : Wall {};

struct Target : Block {};

// A shot that destroys itself on its first hit, so a second overlapping target is spared.
struct Shot : Block {
    // The target goes first and the shot after it. Both calls return normally, so the shot can
    // still use its own members up to the end of the handler.
    void hit(gm::Instance& other) {
        ++hits;
        note("shot hits " + std::to_string(other.id));
        other.instance_destroy();
        instance_destroy();
    }
};

struct SelfDestroyer : gm::Instance {
    // Destroying itself does not leave the running event: the line after it still executes and is
    // logged.
    void create() override {
        instance_destroy();
        note("still running after destroy");
    }
    void destroy() override { note("self_destroyer:destroy"); }
};

inline void define_fixtures() {
    gm::sprite_define(spr_box, {.name = "spr_box", .width = 32, .height = 32, .frames = 4, .speed = 1});
    gm::define_object<Logger>({.index = obj_logger, .name = "obj_logger"});
    gm::define_object<Block>({.index = obj_block, .name = "obj_block", .sprite = spr_box});
    // Of the objects here only walls and wall children are solid, so they alone matter to checks
    // that ask for solids.
    gm::define_object<Wall>({.index = obj_wall, .name = "obj_wall", .sprite = spr_box, .solid = true});
    gm::define_object<WallChild>({.index = obj_wall_child, .name = "obj_wall_child", .parent = obj_wall,
                                  .sprite = spr_box, .solid = true});
    // The shot reacts to obj_target only; it passes over walls and blocks without an event.
    gm::define_object<Shot>({.index = obj_shot, .name = "obj_shot", .sprite = spr_box,
                             .collisions = {gm::on_collision(obj_target, &Shot::hit)}});
    gm::define_object<Target>({.index = obj_target, .name = "obj_target", .sprite = spr_box});
    gm::define_object<Block>({.index = obj_other_kind, .name = "obj_other_kind", .sprite = spr_box});
    // The persistent flag is what lets this one outlive a change of room.
    gm::define_object<Block>({.index = obj_keeper, .name = "obj_keeper", .sprite = spr_box, .persistent = true});
    gm::define_object<SelfDestroyer>({.index = obj_self_destroyer, .name = "obj_self_destroyer"});
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        gm::world().reset();
        log().clear();
        define_fixtures();
    }
    void TearDown() override { gm::world().reset(); }
};

}  // namespace fixture
