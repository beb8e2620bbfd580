#pragma once
// The four swipe keys. A key lying where the registry marks a taken key removes itself as it
// is made; walked over, it is marked taken, names itself at the player, goes, and its item
// goes into the array inventory. With no free cell there the key is left lying, unmarked.

#include <string>

#include "runtime/instance.h"

// Parent of the four keys; tearing a floor down removes every instance of it.
class obj_allKeys : public gm::Instance {};

class swipe_key : public obj_allKeys {
public:
    void create() override;
    void collide_player(gm::Instance& player);

    std::string my_id;
};

class obj_yellow_key : public swipe_key {};
class obj_green_key : public swipe_key {};
class obj_red_key : public swipe_key {};
class obj_blue_key : public swipe_key {};

// Adds obj_allKeys and the four keys to the object table.
void define_keys();
