#pragma once
// The developer's text overlay of frame rates, the weapon in use and the gamepads, and a print
// of the global instance-key lists. The scripts keep their state in the running instance.

#include <string>
#include <vector>

#include "player/gamepad_input.h"
#include "runtime/real.h"

struct debug_overlay_vars : gamepad_state {
    std::vector<std::string> debug_data;   // written from element 0 on, never shortened
    gm::real dd = 0;                       // the next line to write
    gm::real disp_debug = 0;               // lines to draw
    gm::real x_pos = 0, y_pos = 0, y_spacing = 0;
    gm::real idlist = 0, cleanline = 0, idlistcounter = 0;
};

// Writes the overlay's lines from self.dd on; reads the gamepad and lets F1 to F4 choose it.
int used_debug_variables(debug_overlay_vars& self);
// Rebuilds the lines from 0 and, while global.debug_on is 1, draws them in white at
// (156, 180 + 12 i) in the current drawing coordinates.
int displayDebugData(debug_overlay_vars& self);
// The global instance-key lists on the console, framed by lines of one space.
int output_dslist_to_debug(debug_overlay_vars& self);

// Scripts of the tool set whose bodies are empty.
int get_path_to_player();
int unused_debug_variables();
int pause_instructions();
int INSTRUCTIONS();
