#pragma once
// Plain props: the office chairs and desks with their parent, the windows on the outer walls
// with theirs, and the blocker markers that movement and sight tests look for.

#include <string>

#include "runtime/instance.h"

class obj_all_untouchable : public gm::Instance {};
class obj_pickable_object : public gm::Instance {};

// Parent of the furniture; tearing a floor down removes every instance of it.
class obj_furniture_parent : public gm::Instance {};
class obj_comp_chair : public obj_furniture_parent {};

// A desk that removes itself where the registry marks its place used.
class obj_comp_desk : public obj_furniture_parent {
public:
    void create() override;
    std::string my_id;
};

// A desk with its chair that sits on the mouse and turns with the arrow keys.
class obj_comp_desk_n_chair : public obj_furniture_parent {
public:
    void step() override;
    void key_held(int vk) override;
};
class obj_comp_desk_2 : public obj_comp_desk_n_chair {};

// Parent of the windows; tearing a floor down removes every instance of it.
class obj_windows_parent : public gm::Instance {};
class obj_windows_EastWest : public obj_windows_parent {};

class obj_impassable : public gm::Instance {};
class obj_passable : public gm::Instance {};
class obj_solid : public gm::Instance {};

// Adds the props, their parents and the markers to the object table.
void define_props();
