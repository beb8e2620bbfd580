#pragma once
// The point-light experiment in the lighting test room: a controller that runs the system
// over the room (a dim night with coloured lights, one of them following the walking test
// player) and the lights it places. The controller's lights and light map go with it.

#include <vector>

#include "devtools/lighting/point_lights.h"

class obj_lighting_point_light : public pl_light {
public:
    void clean_up() override;
};

class obj_lighting_point_lights : public gm::Instance {
public:
    void create() override;
    void draw() override;
    void clean_up() override;

    const pl_system_vars& system() const { return pl_; }

private:
    pl_system_vars pl_;
    std::vector<int> lights_;   // the first follows the walking test player
};

void define_point_light_objects();
