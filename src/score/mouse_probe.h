#pragma once
// A developer's probe: the id of the instance last clicked, printed in the GUI layer.

#include <string>

#include "runtime/instance.h"

class obj_mouse_control : public gm::Instance {
public:
    void create() override;
    void step() override;
    void draw_gui() override;

    std::string read_out() const;

    int click_id = gm::noone;
};
