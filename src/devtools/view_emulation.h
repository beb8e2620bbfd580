#pragma once
// The older per-view settings carried over to cameras: a whole view set up for a room, and one
// setting read or written by its old property code (0 view x .. 9 followed object act on the
// view's camera, 10 visible .. 16 surface on the view itself).

#include "runtime/real.h"
#include "runtime/value.h"

struct view_emulation_vars {
    // What the last write of codes 10 to 16 left: the view setters give no result of their
    // own, so 0; undefined before any such write.
    gm::Value __res;
};

struct room_view_settings {
    int room = -1, view = 0;
    bool visible = true;
    gm::real view_x = 0, view_y = 0, view_width = 0, view_height = 0;
    gm::real port_x = 0, port_y = 0, port_width = 0, port_height = 0;
    gm::real hborder = 0, vborder = 0, hspeed = -1, vspeed = -1;
    int followed = -4;
};

// Gives the view of the room a new camera (destroying the one it had) and port; a room that
// does not exist or a view outside 0..7 is a console line and changes nothing. Returns -1.
int DELMEroom_set_view(const room_view_settings& s);
// The setting of the code for the view; -1 for an unknown code.
gm::real DELME__view_get(gm::real code, int view);
// Applies the setting; an unknown code changes nothing. Returns 0.
int DELME__view_set_internal(view_emulation_vars& self, gm::real code, int view, gm::real value);
// Applies nothing: returns self.__res.
gm::Value DELME__view_set(const view_emulation_vars& self, gm::real code, int view, gm::real value);
// Empty.
int DELME__init_view();
