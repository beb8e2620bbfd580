#pragma once
// The lighting experiment's test objects: players that walk with the arrow keys (one turns to
// the pointer), one that stands, an object that does nothing, and the pulser, which makes the
// flashlight's darkness swell and fade while the 0 key has it on.

#include "runtime/instance.h"

// delme_obj_player_0, _1, _3, _4; delme_obj_player_2 also faces the pointer.
class delme_test_player : public gm::Instance {
public:
    void create() override;
    void step() override;
};
class delme_obj_player_2 : public delme_test_player {
public:
    void step() override;
};
class delme_obj_player_4_static : public gm::Instance {
public:
    void create() override;
};
class delme_obj_switch_room : public gm::Instance {
public:
    void draw() override {}
};
class delme_obj_lighting_pulser : public gm::Instance {
public:
    void step() override;
    void key_pressed(int vk) override;
};

void define_lighting_test_objects();
