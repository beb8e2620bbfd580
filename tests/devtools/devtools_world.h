#pragma once
// A first floor in play (see PlayWorld) with view 0 made a plain 1024 by 576 window onto the
// room, so a test can put the pointer on a room point.

#include "frontend/play_world.h"
#include "leftovers.h"
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

class DevtoolsWorld : public PlayWorld {
protected:
    void TearDown() override {
        free_devtools_leftovers();
        PlayWorld::TearDown();
    }
    // The camera shows the room from (x, y) at its own scale and follows nothing.
    static void plain_view(gm::real x, gm::real y) {
        const int cam = gm::view_get_camera(0);
        gm::camera_set_view_target(cam, gm::noone);
        gm::camera_set_view_size(cam, 1024, 576);
        gm::camera_set_view_pos(cam, x, y);
        gm::view_set_port(0, 0, 0, 1024, 576);
    }
    // The pointer over a room point of the plain view.
    static void pointer_at(gm::real rx, gm::real ry) {
        const int cam = gm::view_get_camera(0);
        gm::feed_mouse_move(rx - gm::camera_get_view_x(cam), ry - gm::camera_get_view_y(cam));
    }
    // A click of the button at a room point: down in one step, up in the next.
    static void click_at(int button, gm::real rx, gm::real ry) {
        pointer_at(rx, ry);
        gm::feed_mouse_button(button, true);
        step();
        gm::feed_mouse_button(button, false);
        step();
    }
    static int count(int obj) { return gm::instance_number(obj); }
};
