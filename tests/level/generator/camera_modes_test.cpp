// The camera set-up object that no floor places, made in a level-sized room with view 0: its
// Create applies the whole-level camera for the flag 1, the follow camera for 0, and nothing
// for any other value, once; the flag itself stays as it was.
#include <gtest/gtest.h>

#include "runtime/camera.h"
#include "runtime/objects.h"
#include "runtime/rooms.h"
#include "startup/object_indices.h"
#include "startup/startup_world.h"

namespace {

// A snapshot of all the view values the object may change, so one comparison also catches a value
// that should have stayed put. Exact comparison of doubles works because the expected values are
// whole numbers or copied from an earlier snapshot.
struct camera_state {
    double x, y, w, h, wport, hport, border_x, border_y;
    int target;
    bool operator==(const camera_state&) const = default;
};

class ScreenSizeObject : public StartupWorld {
protected:
    // The room must be defined before the game begins in it, because view 0 and its camera come
    // from that definition.
    ScreenSizeObject() {
        gm::RoomDef level;
        level.name = "screen_size_room";
        level.width = 3840;
        level.height = 3840;
        level.views_enabled = true;
        level.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                          .camera = gm::camera_create_view(40, 50, 1024, 576)};
        gm::room_define(3, level);
        gm::game_begin(3);
        // As create_room leaves them.
        myglobal.viewwidth = 1024;
        myglobal.viewheight = 576;
        myglobal.portwidth = 512;
        myglobal.portheight = 288;
        myglobal.objfollowhborder = 256;
        myglobal.objfollowvborder = 144;
        myglobal.levelsizewidth = 3840;
        myglobal.levelsizeheight = 3840;
    }

    static camera_state now() {
        const int cam = gm::view_get_camera(0);
        return {gm::camera_get_view_x(cam).v,        gm::camera_get_view_y(cam).v,        gm::camera_get_view_width(cam).v,
                gm::camera_get_view_height(cam).v,   gm::view_get_wport(0).v,             gm::view_get_hport(0).v,
                gm::camera_get_view_border_x(cam).v, gm::camera_get_view_border_y(cam).v, gm::camera_get_view_target(cam)};
    }
};

TEST_F(ScreenSizeObject, ItsCreateAppliesTheCameraTheFlagSelects) {
    const camera_state before = now();
    struct flag_case {
        double flag;
        camera_state after;
    };
    // Flag 1 stretches view and port to the 3840 level size, drops the target and keeps the
    // border. Flag 0 follows the player with a 512 by 288 view and a border of half that, 256 by
    // 144. Other values must leave the snapshot unchanged.
    const flag_case cases[] = {
        {1, {0, 0, 3840, 3840, 3840, 3840, before.border_x, before.border_y, gm::noone}},
        {0, {1024, 576, 512, 288, 1024, 576, 256, 144, obj_index::obj_player}},
        {2, before},
        {-1, before},
    };
    for (const flag_case& c : cases) {
        SCOPED_TRACE(c.flag);
        const int cam = gm::view_get_camera(0);
        // The rows share one camera. Without putting it back, the rows for 2 and -1 would start
        // from the follow camera and not match the first snapshot.
        gm::camera_set_view_pos(cam, 40, 50);
        gm::camera_set_view_size(cam, 1024, 576);
        gm::camera_set_view_target(cam, gm::noone);
        gm::camera_set_view_border(cam, before.border_x, before.border_y);
        gm::view_set_wport(0, 1024);
        gm::view_set_hport(0, 576);
        // Set before the instance is made, because the flag is read during creation.
        myglobal.screen_view_small = c.flag;
        const int id = gm::instance_create_depth(0, 0, 0, obj_index::obj_change_screensize);
        EXPECT_TRUE(gm::instance_exists(id));
        EXPECT_EQ(now(), c.after);
        EXPECT_EQ(myglobal.screen_view_small, c.flag);
        gm::instance_destroy(id);
    }
}

}  // namespace
