#pragma once
// A red 200 by 200 panel that slides in from the display's height to the window's top along a
// quarter sine wave; F11 turns it to sending back.

#include "runtime/instance.h"

class obj_debug_frame_for_options : public gm::Instance {
public:
    void create() override;
    void step() override;
    void draw() override;
    void key_pressed(int vk) override;

    gm::real slide_from = 0;   // the panel's left edge, moved by the easing
    gm::real slide_to = 0;
    gm::real slide_now = 0;
    gm::real slide_delta = 0;
    gm::real box_width = 0, box_height = 0;
    int col1 = 0, col2 = 0, col3 = 0, col4 = 0;

private:
    void ease();
};

// Adds obj_debug_frame_for_options to the object table.
void define_obj_debug_frame_for_options();
